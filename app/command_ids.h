// Menu, button and control identifiers of the main window.
#pragma once

#include "board/board_edit_values.h"

enum CommandId {
    // File menu
    CMD_NEW_RACE = 1001,
    CMD_LOAD_RACE = 1002,
    CMD_SAVE_RACE = 1003,
    CMD_SAVE_RACE_AS = 1004,
    CMD_QUIT = 1005,
    // Database menu
    CMD_CATEGORIES = 1006,
    CMD_CLUBS = 1007,
    CMD_PILOTS = 1008,
    // Race menu
    CMD_STARTING_GRID = 1009,
    CMD_RACE_DURATION = 1010,
    CMD_RACE_OPTIONS = 1011,
    CMD_RACE_POINTS = 1012,
    // Settings menu
    CMD_SOUNDS = 1014,
    CMD_DISPLAY = 1015,
    CMD_INTERFACE = 1016,
    CMD_INTERNET = 1017,
    // "?" menu
    CMD_HELP = 1019,

    // Race buttons and their label fields
    CMD_START_RACE = 1101,
    CMD_STOP_RACE = 1102,
    CMD_CLEAR_RESULTS = 1103,
    IDC_START_LABEL = 1104,
    IDC_STOP_LABEL = 1105,
    IDC_CLEAR_LABEL = 1106,

    // Transponder group
    CMD_MODE_PERSONAL_CHIPS = 1201,
    CMD_MODE_MIXED_SCAN = 1202,
    CMD_SCAN = 1203,
    IDC_SCAN_STATUS = 1204,
    CMD_CONFIRM_MANUAL_LAPS = 1205,

    // Manual lap buttons: base + grid slot (1..20)
    CMD_ADD_LAP_BASE = 1500,
    CMD_REMOVE_LAP_BASE = 1530,

    // Group boxes
    IDC_CLOCK_GROUP = 1602,
    IDC_COUNTDOWN_GROUP = 1603,
    IDC_TRANSPONDER_GROUP = 1604,

    // Results button and its pop-up menu
    CMD_RESULTS_MENU = 4101,
    CMD_RACE_REPORT = 4102,
    CMD_DETAILED_RESULTS = 4103,
    CMD_EDIT_RESULTS_ON = 4104,
    CMD_EDIT_RESULTS_OFF = 4105,
    CMD_EXPORT_RESULTS_TEXT = 4106,

    // In-place results edit fields 4201..4213: board/board_edit_values.h
};

// The 10 ms race timer.
enum { IDT_RACE = 1 };
