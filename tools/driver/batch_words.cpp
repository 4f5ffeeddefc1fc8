/*
 * Walks the line once, character by character, keeping only the open quote and the word being
 * built. Any character that is not a blank starts a word, so '' gives an empty word. For example,
 * a'b c'd gives one word: ab cd.
 */
#include "batch_words.h"

bool splitWords(const std::string &line, std::vector<std::string> &words, std::string &problem) {
  words.clear();
  std::string word;
  bool inWord = false;
  char quote = 0;
  for (size_t i = 0; i < line.size(); i++) {
    char c = line[i];
    if (quote == '\'') {
      if (c == '\'') quote = 0;
      else word += c;
    } else if (quote == '"') {
      if (c == '"') quote = 0;
      else if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) word += line[++i];
      else word += c;
    } else if (c == ' ' || c == '\t' || c == '\r') {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      inWord = true;
      if (c == '\'' || c == '"') quote = c;
      else if (c == '\\' && i + 1 < line.size()) word += line[++i];
      else word += c;
    }
  }
  // An open quote makes the whole line fail, with no partial word list kept.
  if (quote) {
    problem = std::string("unclosed ") + quote + " in: " + line;
    return false;
  }
  // A word that runs to the end of the line has no blank after it to push it.
  if (inWord) words.push_back(word);
  return true;
}
