// What the web publishing dialog asks the results server: whether it takes
// the login, whether an event folder is there, and, once the create or rename
// page was opened, whether the folder comes within about ten seconds. A
// question carries its own copy of the login, so that it can be asked on
// another thread than the dialog's.
#pragma once
#include "files/web_settings.h"
#include "results/ftp_transfers.h"

enum ServerQuestionKind { SERVER_TAKES_LOGIN, EVENT_FOLDER_THERE, EVENT_FOLDER_COMES };

struct ServerQuestion {
    ServerQuestionKind kind;
    FtpLogin login;  // read on the dialog's thread, in the data folder
    char countryFolder[WEB_COUNTRY_FOLDER_WIDTH];
    char eventFolder[WEB_EVENT_FOLDER_WIDTH];
    bool answer;
};

// The question with the login of the data folder; the folders are ignored by
// SERVER_TAKES_LOGIN and may be null there.
void prepareServerQuestion(ServerQuestion* question, ServerQuestionKind kind,
                           const char* countryFolder, const char* eventFolder);
// Asks it, on any thread, and sets its answer.
void askServerQuestion(ServerQuestion* question);
