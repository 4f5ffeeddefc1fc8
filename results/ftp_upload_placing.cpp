/*
 * Follows the server's reply to the rename of an uploaded temporary file and picks what comes
 * after the upload session. The trace is reset, then fed each command and reply line in order: an
 * RNTO command arms it and the next final reply code is kept. The step choice and the in-place
 * check read only that kept code.
 */
#include "results/ftp_upload_placing.h"

#include <cstring>

#include "results/ftp_upload_watch.h"

void startRenameTrace(RenameTrace* trace)
{
    *trace = RenameTrace{};
}

void traceCommandLine(RenameTrace* trace, const char* line, size_t length)
{
    // Any other command disarms it, so a reply counts only while RNTO was the last command sent.
    trace->awaited = length >= 5 && std::memcmp(line, "RNTO ", 5) == 0;
}

void traceReplyLine(RenameTrace* trace, const char* line, size_t length)
{
    const int code = finalReplyCode(line, length);
    if (!trace->awaited || code == 0) return;
    trace->reply = code;
    trace->awaited = false;
}

void placingCommands(const std::string& temporary, const std::string& fileName,
                     std::vector<std::string>* commands)
{
    *commands = {"RNFR " + temporary, "RNTO " + fileName};
}

void replacingCommands(const std::string& temporary, const std::string& fileName,
                       std::vector<std::string>* commands)
{
    *commands = {"*DELE " + fileName, "RNFR " + temporary, "*RNTO " + fileName,
                 "*DELE " + temporary};
}

PlacingStep afterUploadSession(bool sessionDone, const RenameTrace* trace)
{
    if (sessionDone) return PLACING_DONE;
    // The rename is asked only once the upload is whole and its temporary
    // file found: a refusal leaves that whole file beside the old one.
    return trace->reply >= 400 ? PLACING_REPLACE : PLACING_FAILED;
}

bool replacedInPlace(const RenameTrace* trace)
{
    return trace->reply >= 200 && trace->reply < 300;
}
