// The decoder interface settings, "RéglagesInterface2.rg" in the data folder:
// one line "port<TAB>link state<TAB>decoder keyword". The start-up detection,
// the main window and the interface dialog each keep their own copy and meet
// only through the file.
#pragma once
#include <cstdint>

enum {
    PORT_NAME_WIDTH = 6,         // COM1 to COM99
    DECODER_KEYWORD_WIDTH = 16,
};

constexpr char INTERFACE_SETTINGS_FILE[] = "RéglagesInterface2.rg";
constexpr char DECODER_KX1[] = "Kestrune";
constexpr char DECODER_KX2[] = "KestruneKX2";

struct InterfaceSettings {
    char portName[PORT_NAME_WIDTH];
    int32_t linkState;  // 1: port open and model settled; 0: not opened or KX2 link lost
    char decoderKeyword[DECODER_KEYWORD_WIDTH];  // DECODER_KX1, DECODER_KX2, else no model
};

// Reads the line: the port name and the keyword are cleared, then the line
// is split at its TABs, or at runs of blanks where there is no TAB, each
// field cut to its width, so an empty port name reads back empty. A link
// state that is not a number is left as it was.
// Returns 0, changing nothing, when the file cannot be opened.
int readInterfaceSettings(InterfaceSettings* settings);

// Rewrites the file whole with the line as it stands. Returns 0 when it cannot
// be written (the file then as it was).
int writeInterfaceSettings(const InterfaceSettings* settings);

// Whole-string, case-sensitive comparisons of the keyword.
bool isKx1(const InterfaceSettings* settings);
bool isKx2(const InterfaceSettings* settings);
