// Line editing at a terminal: the user edits each line before it is taken
// (cursor keys, the usual Ctrl keys, Up and Down through the lines entered
// earlier in this process; nothing is saved to a file), and the editor
// draws the prompt so that it can redraw the line. Keys are decoded in the
// terminal's character set and lines are answered in it. The terminal is
// in the editor's own mode only during a read; signals during a read find
// it as terminal_restore_guard says.
// The interface lets callers take lines from an editor without linking the
// library behind it (target vyr_line_editor). Not thread-safe.
#pragma once

#include <memory>
#include <string>

namespace orin::platform {

class line_editor {
public:
    virtual ~line_editor() = default;

    // Draws `prompt`, lets the user edit one line and stores it in `line`
    // without its line end; a non-empty line joins the history.
    // false: the input ended (Ctrl-D on an empty line, or the terminal went away).
    virtual bool read_line(const char* prompt, std::string& line) = 0;
};

// The editor of the terminal at standard input and output, or null when
// either is not a terminal (lines are then read as plain bytes).
// At most one per process.
std::unique_ptr<line_editor> open_terminal_line_editor();

}  // namespace orin::platform
