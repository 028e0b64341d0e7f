// The command generator: turns a numeric command text, already split into
// words, into one binary command record (or its hex text) without touching
// any database. Every part of the command is a number or a raw value text:
//   word 0   the word that introduced the text; not looked at
//   word 1   its first character is the command code 0..9 (the rest of the
//            word is not looked at: "0", "05" and "0x" all mean get)
//   then, by command (words in [] may be left out):
//   0 get, 4 del   key cmd_type [p1type p1val [p2type p2val]]
//   1 set          key cmd_type p1type p1val [p2type p2val [p3type p3val]]
//   2 kvs          [key]
//   3 ins          key cmd_type p1type p1val [p2type [p2val]]
//   5 erase        key
//   6 restore,     path (exactly as split: a quoted path keeps its blanks)
//   7 backup
//   8 clear
//   9 create       contype p1type [p2type [maxcount]]
// A word is given when it is not empty (an empty quoted word is not given).
// key and maxcount are read as decimal u64 (parse_u64, base 10), cmd_type,
// contype and the type codes as decimal u32 whose low byte counts; a word
// that is not given reads 0. A parameter value is written by the encoder of
// its type code: get and del write a parameter when both its type and value
// words are given; set writes p2 when its type word is given and its value
// not empty, and p3 likewise after a written p2; ins writes p1 always and p2
// when its value is given (type 0 when its type word is not). A parameter
// list that stops early is closed by 00 00 (binengine/command_encoders.h).
//
// Answers "bad command type\n" when word 1 is missing or does not begin with
// a digit, and the command's usage text (binengine/usage_texts.h) when a
// word it needs is missing (get, del: cmd_type; set, ins: p1val; erase,
// restore, backup: key or path; create: p1type), when a written parameter's
// type code is above 13, or when a string value or a path is longer than
// 65,535 bytes. A usage text is never turned into hex. No range checks
// beyond these: a vkey, cmd_type or kind that does not exist is built and
// refused when the record runs.
// Pure function; safe from any thread.
#pragma once

#include <span>
#include <string>

#include "binengine/split_command.h"
#include "binengine/usage_texts.h"

namespace orin::db::nosql {

// The record (its hex text when `hex` is set) or a usage text; words are the
// words of the split text (as many as split_command counted).
std::string gen_command(std::span<const command_token> words, bool hex, usage_style style);

}  // namespace orin::db::nosql
