#!/usr/bin/env bash
# The Internet dialog's new event, a heat's live boards and the report's Send
# against an FTP server that answers each reply 2.5 s late
# (web_late_replies_helpers.sh).
here=$(dirname "$0")
source "$here/race_helpers.sh"
source "$here/web_dialog_helpers.sh"
source "$here/web_late_replies_helpers.sh"

late_replies_run 2.5
