// The words of one line of a driver batch, split as the shell splits them:
// blanks separate words, '...' keeps everything, "..." keeps everything but
// \" and \\, and a backslash outside quotes keeps the next character.
#pragma once
#include <string>
#include <vector>

// false with the reason when a quote is left open.
bool splitWords(const std::string &line, std::vector<std::string> &words, std::string &problem);
