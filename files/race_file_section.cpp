#include "files/race_file_section.h"

#include "files/message_box.h"
#include "files/race_file.h"

int32_t readRaceFileSection(HWND owner, const char* sectionName, TextId cannotOpen,
                            TextId notFound, UINT icon, RaceSectionReader read, void* context)
{
    FILE* file = std::fopen(RACE_FILE_PATH, "r+");
    if (!file) {
        showMessageBox(owner, tx(cannotOpen), tx(TXT_ERROR_CAPTION), MB_OK | icon);
        return 0;
    }
    int first = EOF;
    const int32_t found = seekRaceFileSection(file, sectionName, &first);
    if (found) read(file, first, context);
    else showMessageBox(owner, tx(notFound), tx(TXT_ERROR_CAPTION), MB_OK | icon);
    std::fclose(file);
    return found;
}
