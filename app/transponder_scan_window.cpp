/*
 * Handles the transponder group of the main window, with all state in the global app: the heat's
 * race flags, the decoder link and the pilot summaries. The mode radios set the race's transponder
 * mode, show or hide the Scan box and its status, and either apply the personal chips or clear the
 * grid's transponders. Checking the Scan box starts a two-phase test, which
 * transponderTestTimerStep drives on the timer. The scan phase reads passings until every grid
 * slot is scanned, then verification reads them again until every slot is counted, and finishTest
 * unchecks the box and unlocks the race's items. Each of the three click handlers ends with
 * commitResultsNow.
 */
#include "app/transponder_scan_window.h"

#include "app/command_ids.h"
#include "app/main_window_state.h"
#include "app/race_buttons.h"
#include "app/race_window_context.h"
#include "app/results_commit_command.h"
#include "decoder/decoder_link.h"
#include "race/transponder_scan.h"
#include "resources/texts.h"

namespace {

void setStatus(HWND window, const char* text)
{
    SetWindowTextA(GetDlgItem(window, IDC_SCAN_STATUS), text);
}

// The race's locked items, except the Scan box that ends the test. Both radios
// stay off while it runs: choosing mixed chips again would clear every
// transponder and the test could never end. Stop too: it would unlock the
// race's items under the test, and its results commit would reset the
// records the scan is filling.
void lockForTest(HWND window, bool locked)
{
    // The race's items get the inverse of locked, so locking the test disables them.
    setRaceLockedItemsEnabled(window, !locked);
    // Enabled in either case, so the test can always be ended from this box.
    EnableWindow(GetDlgItem(window, CMD_SCAN), TRUE);
    // Stop is disabled exactly while the test runs.
    EnableWindow(GetDlgItem(window, CMD_STOP_RACE), locked ? FALSE : TRUE);
}

// Decoder callback for the test consumer, with the window passed through the void pointer. It
// routes each transponder to the phase in hand. A passing that arrives in neither phase is
// dropped. It returns 1 for every passing.
int takeTestPassing(const DecoderPassing* passing, void* window)
{
    // The context is rebuilt from the main window for each passing.
    const RaceContext context = mainRaceContext((HWND)window);
    if (app.heat.race.scanPhase == 1)
        scanPassing(&app.heat, &context, passing->transponder);
    else if (app.heat.race.verifyPhase == 1)
        verificationPassing(&app.heat, &context, passing->transponder);
    return 1;
}

void readTestPassings(HWND window)
{
    // takeTestPassing must be the test consumer, with this window as its argument, before the read
    // below hands it passings.
    ensureDecoderConsumer(&app.decoderLink, DECODER_CONSUMER_TEST, takeTestPassing, window);
    readDecoderInput(&app.decoderLink, DECODER_CONSUMER_TEST, &app.interfaceSettings,
                     &app.heat.race);
}

void enterVerification(HWND window)
{
    const RaceContext context = mainRaceContext(window);
    beginVerification(&app.heat, &context);
    // Pending decoder input is discarded at the change of phase, with 1 as the count here, where
    // the scan's start uses 256.
    discardDecoderInput(&app.decoderLink, 1);
    setStatus(window, tx(TXT_SCAN_STATUS_CHECKING));
}

void finishTest(HWND window)
{
    // With scanMode 0, the next transponderTestTimerStep returns at once.
    app.heat.race.scanMode = 0;
    app.heat.race.verifyPhase = 0;
    discardDecoderInput(&app.decoderLink, 1);
    // BM_SETCHECK sends no click notification, so onScanBox is not run again by this uncheck.
    SendMessageA(GetDlgItem(window, CMD_SCAN), BM_SETCHECK, BST_UNCHECKED, 0);
    lockForTest(window, false);
    setStatus(window, tx(TXT_SCAN_STATUS_DONE));
    const RaceContext context = mainRaceContext(window);
    // Ends the test in the heat only after the window shows it done.
    endTransponderTest(&app.heat, &context);
}

}  // namespace

// Mode 1: every rider carries his own chip, so there is nothing to scan and the Scan box and its
// status are hidden.
void onModePersonalChips(HWND window)
{
    app.heat.race.transponderMode = 1;
    ShowWindow(GetDlgItem(window, CMD_SCAN), SW_HIDE);
    ShowWindow(GetDlgItem(window, IDC_SCAN_STATUS), SW_HIDE);
    applyPersonalChips(&app.heat, app.pilotSummaries);
    commitResultsNow(window);
}

// Mode 0: chips are handed out, so the grid's transponders are cleared and must be scanned again.
void onModeMixedScan(HWND window)
{
    app.heat.race.transponderMode = 0;
    ShowWindow(GetDlgItem(window, CMD_SCAN), SW_SHOWNORMAL);
    ShowWindow(GetDlgItem(window, IDC_SCAN_STATUS), SW_SHOWNORMAL);
    clearGridTransponders(&app.heat);
    commitResultsNow(window);
}

// Reads the box's new state after the click. A test starts only when the race is ready, none is
// running and the box is checked. It stops only when one runs and the box is unchecked. Any other
// case changes nothing, but the results are still committed.
void onScanBox(HWND window)
{
    RaceState& race = app.heat.race;
    const bool checked =
        SendMessageA(GetDlgItem(window, CMD_SCAN), BM_GETCHECK, 0, 0) == BST_CHECKED;
    if (race.readyToStart == 1 && race.scanMode == 0 && checked) {
        lockForTest(window, true);
        // Input that came before the scan is discarded, so it is not taken as a scanned chip.
        discardDecoderInput(&app.decoderLink, 256);
        const RaceContext context = mainRaceContext(window);
        beginTransponderScan(&app.heat, &context);
        setStatus(window, tx(TXT_SCAN_STATUS_SCANNING));
    } else if (race.scanMode == 1 && !checked) {
        lockForTest(window, false);
        // A test stopped by hand drops the test consumer's unread input.
        dropDecoderInputTail(&app.decoderLink, DECODER_CONSUMER_TEST);
        setStatus(window, " Off");
        const RaceContext context = mainRaceContext(window);
        stopTransponderScan(&app.heat, &context);
    }
    commitResultsNow(window);
}

void transponderTestTimerStep(HWND window)
{
    RaceState& race = app.heat.race;
    // Nothing to do on a tick outside a test.
    if (race.scanMode != 1) return;
    if (race.scanPhase == 1) {
        readTestPassings(window);
        // The flags are read again after the read, because the passings it took went through
        // scanPassing on the same heat.
        if (race.scanMode == 1 && race.scanPhase == 1 && countScannedSlots(&app.heat) == GRID_SLOTS)
            enterVerification(window);
    }
    // A separate if, not else: when verification began in this same tick and verifyPhase is
    // already 1, its first read follows at once.
    if (race.verifyPhase == 1) {
        readTestPassings(window);
        if (race.scanMode == 1 && race.verifyPhase == 1 &&
            countScannedSlots(&app.heat) == GRID_SLOTS)
            finishTest(window);
    }
}
