// The Internet menu item's lamp after the web publishing dialog, and the
// pictures it replaces released.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "app/command_ids.h"
#include "app/internet_command.h"
#include "resources/resource_ids.h"

namespace {

// The pixels of a bitmap, so that pictures are compared by content rather than by handle. The
// vector is empty when the handle is not a bitmap.
std::vector<BYTE> bitsOf(HBITMAP bitmap)
{
    BITMAP info;
    if (!GetObjectA(bitmap, sizeof info, &info)) return {};
    std::vector<BYTE> bits((size_t)info.bmWidthBytes * info.bmHeight);
    GetBitmapBits(bitmap, (LONG)bits.size(), bits.data());
    return bits;
}

// Loads its own copy of a resource and deletes it afterwards, giving the expected pixels without
// touching the handles held by the menu.
std::vector<BYTE> resourceBits(int id)
{
    HBITMAP bitmap = LoadBitmapA(GetModuleHandleA(NULL), MAKEINTRESOURCEA(id));
    std::vector<BYTE> bits = bitsOf(bitmap);
    DeleteObject(bitmap);
    return bits;
}

struct Pictures {
    HBITMAP unchecked, checked;
};

Pictures picturesOf(HMENU menu)
{
    MENUITEMINFOA item;
    ZeroMemory(&item, sizeof item);
    item.cbSize = sizeof item;
    item.fMask = MIIM_CHECKMARKS;
    // FALSE makes CMD_INTERNET a command identifier, not a position.
    EXPECT_TRUE(GetMenuItemInfoA(menu, CMD_INTERNET, FALSE, &item));
    return {item.hbmpUnchecked, item.hbmpChecked};
}

// A deleted handle no longer reports OBJ_BITMAP.
bool alive(HBITMAP bitmap) { return GetObjectType(bitmap) == OBJ_BITMAP; }

TEST(InternetMenu, LampFollowsPublishingAndOldPicturesAreReleased)
{
    const std::vector<BYTE> off = resourceBits(IDB_MENU_INTERNET_OFF);
    const std::vector<BYTE> on = resourceBits(IDB_MENU_INTERNET_ON);
    const std::vector<BYTE> green = resourceBits(IDB_GREEN_LAMP);
    ASSERT_FALSE(off.empty());
    // Without these checks, a lamp comparison could pass whatever picture was set.
    ASSERT_NE(off, on);

    // As the menu builder leaves it: the red lamp and the checked picture
    // that every item shares.
    HINSTANCE instance = GetModuleHandleA(NULL);
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, CMD_SOUNDS, "Sons");
    AppendMenuA(menu, MF_STRING, CMD_INTERNET, "Internet");
    HBITMAP shared = LoadBitmapA(instance, MAKEINTRESOURCEA(IDB_GREEN_LAMP));
    HBITMAP builderLamp = LoadBitmapA(instance, MAKEINTRESOURCEA(IDB_MENU_INTERNET_OFF));
    // The sounds item shares the checked picture, so that picture must outlive every change made
    // to the Internet item.
    SetMenuItemBitmaps(menu, CMD_SOUNDS, MF_BYCOMMAND, NULL, shared);
    SetMenuItemBitmaps(menu, CMD_INTERNET, MF_BYCOMMAND, builderLamp, shared);

    struct Step {
        int32_t connected, activated;
        const std::vector<BYTE>* lamp;
    };
    // The lamp is on only when connected and activated are both 1. The last step repeats the
    // first, so that it replaces a picture that setInternetMenuPictures itself set.
    const Step steps[] = {{1, 1, &on}, {1, 0, &off}, {0, 1, &off}, {1, 1, &on}};
    Pictures previous = {builderLamp, shared};
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "connected " << step.connected << ", activated "
                                        << step.activated);
        WebSettings web = {};
        web.connected = step.connected;
        web.activated = step.activated;
        setInternetMenuPictures(instance, menu, web);
        const Pictures now = picturesOf(menu);
        EXPECT_EQ(*step.lamp, bitsOf(now.unchecked));
        EXPECT_EQ(green, bitsOf(now.checked));
        EXPECT_FALSE(alive(previous.unchecked));
        // Only the first step's previous checked picture is the shared one. Later ones were made
        // by the call and must be gone.
        if (previous.checked == shared)
            EXPECT_TRUE(alive(shared)) << "the shared checked picture was deleted";
        else
            EXPECT_FALSE(alive(previous.checked));
        previous = now;
    }
    EXPECT_TRUE(alive(shared));
    DestroyMenu(menu);
    DeleteObject(shared);
}

}  // namespace
