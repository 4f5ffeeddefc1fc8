/*
 * Answers one yes-or-no question about the results server. prepareServerQuestion must run first:
 * it zeroes the question, loads the login on the calling thread and copies the folder names.
 * askServerQuestion then picks the check by kind and leaves the result in answer. The waiting kind
 * repeats the folder check every half second instead of asking once.
 */
#include "results/web_server_questions.h"

#include <cstring>

#include "files/text_fields.h"

namespace {

// New checks are started for about this long after a page is opened.
const DWORD FOLDER_WAIT_MS = 9999;
const DWORD FOLDER_POLL_MS = 500;

// Polls the folder right after the page opened, then every half second for
// about ten seconds.
bool waitForEventFolder(const ServerQuestion* q)
{
    // Unsigned DWORD subtraction keeps the elapsed time right across a GetTickCount wrap. With
    // instant checks, noted runs 0, 500 ... 10000, so there are up to 21 checks, and each is
    // followed by a sleep even when the folder was found.
    const DWORD start = GetTickCount();
    DWORD noted;
    do {
        noted = GetTickCount();
        const bool found = eventFolderExists(q->login, q->countryFolder, q->eventFolder);
        Sleep(FOLDER_POLL_MS);
        if (found) return true;
    } while (noted - start <= FOLDER_WAIT_MS);
    return false;
}

}  // namespace

void prepareServerQuestion(ServerQuestion* question, ServerQuestionKind kind,
                           const char* countryFolder, const char* eventFolder,
                           const PageTicket* ticket)
{
    // Zeroing leaves a null folder empty and answer false until the question is asked.
    std::memset(question, 0, sizeof *question);
    question->kind = kind;
    question->ticket = ticket;
    loadFtpLogin(&question->login);
    if (countryFolder)
        copyFixedText(question->countryFolder, sizeof question->countryFolder, countryFolder);
    if (eventFolder)
        copyFixedText(question->eventFolder, sizeof question->eventFolder, eventFolder);
}

void askServerQuestion(ServerQuestion* question)
{
    switch (question->kind) {
    case SERVER_TAKES_LOGIN:
        question->answer = probeResultsServer(question->login);
        break;
    case EVENT_FOLDER_THERE:
        question->answer =
            eventFolderExists(question->login, question->countryFolder, question->eventFolder);
        break;
    case PAGE_TICKET_PLACED:
        // A null ticket answers false without sending anything.
        question->answer = question->ticket &&
                           sendPagesFile(question->login, question->ticket->fileName,
                                         question->ticket->text);
        break;
    case EVENT_FOLDER_COMES:
        question->answer = waitForEventFolder(question);
        break;
    }
}
