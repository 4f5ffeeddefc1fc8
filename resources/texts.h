// Interface texts of this build. Every text shown by the program comes from
// texts.def; BRENVIK_LANG (1 French, 2 Spanish, 3 English) picks the column.
// A file that does not use BY_LANG is compiled once for the three builds,
// with BRENVIK_LANG 0: BY_LANG is then unknown to it.
#pragma once

#ifndef BRENVIK_LANG
#error "BRENVIK_LANG must be 1 (French), 2 (Spanish), 3 (English) or 0 (any build)"
#endif

#define BRENVIK_FRENCH 1
#define BRENVIK_SPANISH 2
#define BRENVIK_ENGLISH 3

// Picks a build-dependent value (a size, a flag) with the same rule as the texts.
#if BRENVIK_LANG == BRENVIK_FRENCH
#define BY_LANG(fr, es, en) (fr)
#elif BRENVIK_LANG == BRENVIK_SPANISH
#define BY_LANG(fr, es, en) (es)
#elif BRENVIK_LANG == BRENVIK_ENGLISH
#define BY_LANG(fr, es, en) (en)
#else
// Compiled for any build: CMake takes a file that uses BY_LANG for a file of
// each build when it configures.
#define BY_LANG(fr, es, en) BY_LANG_in_a_file_compiled_for_any_build_run_cmake_again
#endif

enum TextId {
#define TX(id, fr, es, en) id,
#include "texts.def"
#undef TX
    TEXT_COUNT
};

// The text of this build for an id; never null.
const char* tx(TextId id);
