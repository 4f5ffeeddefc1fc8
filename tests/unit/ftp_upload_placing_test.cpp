// How an upload under its temporary name takes its file's place, run against
// a small model of an FTP folder: a server that renames onto an existing
// file, one that refuses to (as Windows servers do), and the folder's
// troubles (a cut upload, a name taken by a folder, a temporary file gone).
// libcurl's rules for the command lists are kept: a refused command ends the
// session unless it begins with "*".
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "results/ftp_upload_placing.h"

namespace {

struct Folder {
    std::map<std::string, std::string> files;  // name -> content; a folder's content is "/"
    bool refusesRenameOver = false;
    std::vector<std::string> log;  // each command and its reply code

    int answer(const std::string& command, std::string* renaming)
    {
        const std::string verb = command.substr(0, 4), name = command.substr(5);
        const bool there = files.count(name) != 0;
        if (verb == "DELE") {
            if (!there || files[name] == "/") return 550;
            files.erase(name);
            return 250;
        }
        if (verb == "RNFR") {
            if (!there) return 550;
            *renaming = name;
            return 350;
        }
        if (verb == "RNTO") {
            const std::string from = *renaming;
            renaming->clear();
            if (from.empty()) return 503;
            if (there && (refusesRenameOver || files[name] == "/")) return 550;
            files[name] = files[from];
            files.erase(from);
            return 250;
        }
        return 500;
    }

    // One session's commands, their lines shown to the trace as libcurl shows
    // them. Whether the session ended well.
    bool session(const std::vector<std::string>& commands, RenameTrace* trace)
    {
        std::string renaming;
        for (std::string command : commands) {
            const bool mayFail = command[0] == '*';
            if (mayFail) command.erase(0, 1);
            const std::string out = command + "\r\n";
            traceCommandLine(trace, out.data(), out.size());
            const int code = answer(command, &renaming);
            const std::string in = std::to_string(code) + " text\r\n";
            traceReplyLine(trace, in.data(), in.size());
            log.push_back(command + " " + std::to_string(code));
            if (code >= 400 && !mayFail) return false;
        }
        return true;
    }
};

// An upload of content as fileName: the temporary file when the server took
// it whole, then what follows. True when reported in place.
bool upload(Folder* folder, const std::string& fileName, const std::string& content, bool whole)
{
    const std::string temporary = fileName + ".part";
    folder->files[temporary] = whole ? content : content.substr(0, content.size() / 2);
    RenameTrace trace;
    startRenameTrace(&trace);
    std::vector<std::string> commands;
    placingCommands(temporary, fileName, &commands);
    // libcurl sends the rename only after an upload that the server took whole.
    const bool done = whole && folder->session(commands, &trace);
    switch (afterUploadSession(done, &trace)) {
    case PLACING_DONE:
        return true;
    case PLACING_FAILED:
        return false;
    case PLACING_REPLACE:
        break;
    }
    replacingCommands(temporary, fileName, &commands);
    startRenameTrace(&trace);
    folder->session(commands, &trace);
    return replacedInPlace(&trace);
}

std::string names(const Folder& folder)
{
    std::string all;
    for (const auto& file : folder.files) all += (all.empty() ? "" : " ") + file.first;
    return all;
}

TEST(FtpUploadPlacing, EachUploadTakesItsFilesPlaceOnEitherServer)
{
    for (bool refuses : {false, true}) {
        SCOPED_TRACE(refuses ? "a server that refuses a rename onto a file" : "a server that renames onto a file");
        Folder folder;
        folder.refusesRenameOver = refuses;
        for (const char* board : {"start grid", "lap 1", "final board"}) {
            EXPECT_TRUE(upload(&folder, "MotocrossLive.txt", board, true)) << board;
            EXPECT_EQ(board, folder.files["MotocrossLive.txt"]);
            EXPECT_EQ("MotocrossLive.txt", names(folder));
        }
    }
}

TEST(FtpUploadPlacing, TheOldFileIsDeletedOnlyWhenTheRenameOntoItWasRefused)
{
    Folder folder;
    folder.refusesRenameOver = true;
    ASSERT_TRUE(upload(&folder, "Finale.JPEG", "first", true));
    EXPECT_EQ(std::vector<std::string>({"RNFR Finale.JPEG.part 350", "RNTO Finale.JPEG 250"}),
              folder.log);
    folder.log.clear();
    ASSERT_TRUE(upload(&folder, "Finale.JPEG", "second", true));
    EXPECT_EQ(std::vector<std::string>({"RNFR Finale.JPEG.part 350", "RNTO Finale.JPEG 550",
                                        "DELE Finale.JPEG 250", "RNFR Finale.JPEG.part 350",
                                        "RNTO Finale.JPEG 250", "DELE Finale.JPEG.part 550"}),
              folder.log);
    EXPECT_EQ("second", folder.files["Finale.JPEG"]);
}

TEST(FtpUploadPlacing, AFailureIsNeverReportedAsSuccessNorTakesAWholeFilesPlace)
{
    for (bool refuses : {false, true}) {
        SCOPED_TRACE(refuses ? "refusing server" : "renaming server");
        // A cut upload: the whole file stays, what the cut one left waits
        // for the next upload.
        Folder cut;
        cut.refusesRenameOver = refuses;
        cut.files["MotocrossLive.txt"] = "whole";
        EXPECT_FALSE(upload(&cut, "MotocrossLive.txt", "cut board", false));
        EXPECT_EQ("whole", cut.files["MotocrossLive.txt"]);
        EXPECT_TRUE(cut.log.empty());

        // The name taken by a folder: nothing can take its place, and the
        // temporary file that cannot be placed goes.
        Folder taken;
        taken.refusesRenameOver = refuses;
        taken.files["MotocrossLive.txt"] = "/";
        EXPECT_FALSE(upload(&taken, "MotocrossLive.txt", "board", true));
        EXPECT_EQ("/", taken.files["MotocrossLive.txt"]);
        EXPECT_EQ("MotocrossLive.txt", names(taken));
    }

    // The temporary file gone before its rename: the old file is kept.
    Folder gone;
    gone.refusesRenameOver = true;
    gone.files["MotocrossLive.txt"] = "whole";
    RenameTrace trace;
    startRenameTrace(&trace);
    std::vector<std::string> commands;
    placingCommands("MotocrossLive.txt.part", "MotocrossLive.txt", &commands);
    EXPECT_EQ(PLACING_FAILED, afterUploadSession(gone.session(commands, &trace), &trace));
    EXPECT_EQ("whole", gone.files["MotocrossLive.txt"]);
}

TEST(FtpUploadPlacing, TheRenamesReplyIsReadFromTheTrace)
{
    struct Case {
        const char* what;
        std::vector<std::pair<char, const char*>> lines;  // 'C' command, 'R' reply
        int reply;
    };
    const Case cases[] = {
        {"no rename asked", {{'C', "PASS secret\r\n"}, {'R', "550 Refused.\r\n"}}, 0},
        {"a refused rename", {{'C', "RNFR a.part\r\n"}, {'R', "350 Ready.\r\n"},
                              {'C', "RNTO a\r\n"}, {'R', "550 Exists.\r\n"}}, 550},
        {"a reply of several lines counts at its last",
         {{'C', "RNTO a\r\n"}, {'R', "250-Renamed\r\n"}, {'R', " and more\r\n"},
          {'R', "250 Done.\r\n"}}, 250},
        {"the first lines of a refusal not yet its end",
         {{'C', "RNTO a\r\n"}, {'R', "550-No\r\n"}}, 0},
        {"a later command's reply is not the rename's",
         {{'C', "RNTO a\r\n"}, {'R', "250 Done.\r\n"}, {'C', "DELE a.part\r\n"},
          {'R', "550 None.\r\n"}}, 250},
        {"a line without its end", {{'C', "RNTO a"}, {'R', "553 Bad name."}}, 553},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RenameTrace trace;
        startRenameTrace(&trace);
        for (const auto& line : c.lines) {
            const size_t length = std::string(line.second).size();
            if (line.first == 'C') traceCommandLine(&trace, line.second, length);
            else traceReplyLine(&trace, line.second, length);
        }
        EXPECT_EQ(c.reply, trace.reply);
    }
}

}  // namespace
