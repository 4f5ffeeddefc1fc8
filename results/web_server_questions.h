// What the web publishing dialog asks the results server: whether it takes
// the login, whether an event folder is there, whether it takes the ticket
// of the create or rename page, and, once that page was opened, whether the
// folder comes within about ten seconds. A
// question carries its own copy of the login, so that it can be asked on
// another thread than the dialog's.
#pragma once
#include "files/web_settings.h"
#include "results/ftp_transfers.h"
#include "results/page_tickets.h"

enum ServerQuestionKind { SERVER_TAKES_LOGIN, EVENT_FOLDER_THERE, PAGE_TICKET_PLACED, EVENT_FOLDER_COMES };

struct ServerQuestion {
    ServerQuestionKind kind;
    FtpLogin login;  // read on the dialog's thread, in the data folder
    char countryFolder[WEB_COUNTRY_FOLDER_WIDTH];
    char eventFolder[WEB_EVENT_FOLDER_WIDTH];
    const PageTicket* ticket;  // PAGE_TICKET_PLACED: the caller's, kept until answered
    bool answer;
};

// The question with the login of the data folder; the folders are ignored by
// SERVER_TAKES_LOGIN and PAGE_TICKET_PLACED and may be null there, the
// ticket is only for PAGE_TICKET_PLACED.
void prepareServerQuestion(ServerQuestion* question, ServerQuestionKind kind,
                           const char* countryFolder, const char* eventFolder,
                           const PageTicket* ticket = nullptr);
// Asks it, on any thread, and sets its answer.
void askServerQuestion(ServerQuestion* question);
