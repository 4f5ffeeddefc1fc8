// How an upload sent under its temporary name takes the place of its file.
// Once the server has the upload whole, the same session renames it onto the
// file. Some servers (Windows ones among them) refuse a rename onto an
// existing file: a second session then deletes the file and renames again,
// so that the public misses the file only for that moment, and removes the
// temporary file when it still cannot take its place. A cut upload never
// gets that far: only an upload that the server took whole is renamed.
//
// What the server answered to the rename is read from the session's trace:
// of a command, only its verb is looked at (the login's password is another
// command's text).
#pragma once
#include <cstddef>
#include <string>
#include <vector>

struct RenameTrace {
    bool awaited;  // a rename was asked and its reply has not come yet
    int reply;     // the code of the last rename's reply, 0 before any
};

void startRenameTrace(RenameTrace* trace);
// A command line or a reply line of the session, as libcurl shows it.
void traceCommandLine(RenameTrace* trace, const char* line, size_t length);
void traceReplyLine(RenameTrace* trace, const char* line, size_t length);

// The commands sent once the upload is whole, in the event folder: rename
// the temporary file onto the file. The session fails when one is refused.
void placingCommands(const std::string& temporary, const std::string& fileName,
                     std::vector<std::string>* commands);
// After a refused rename: delete the file (if it is there), rename again, and
// remove the temporary file whatever the rename gave. A command that begins
// with "*" may be refused without failing the session.
void replacingCommands(const std::string& temporary, const std::string& fileName,
                       std::vector<std::string>* commands);

enum PlacingStep {
    PLACING_DONE,     // the upload is in its file's place
    PLACING_REPLACE,  // whole on the server, but the rename onto the file was refused
    PLACING_FAILED,
};
// What follows the upload's session, by its result and its trace.
PlacingStep afterUploadSession(bool sessionDone, const RenameTrace* trace);
// Whether the replacing session put the upload in place: the server
// answered its rename with success.
bool replacedInPlace(const RenameTrace* trace);
