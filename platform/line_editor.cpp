#include "platform/line_editor.h"

#include <editline/readline.h>
#include <langinfo.h>
#include <locale.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/terminal_restore_guard.h"

namespace orin::platform {

namespace {

// The character set of the keys: the terminal's, as the environment names
// it (the process's own locale is set for output, not for the terminal); a
// plain ASCII environment reads UTF-8, as the consoles do there. Null: none
// could be made, the process's locale decodes.
locale_t keys_locale() {
    const locale_t environment = ::newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (environment == static_cast<locale_t>(nullptr)) {
        return ::newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    }
    if (std::strcmp(::nl_langinfo_l(CODESET, environment), "ANSI_X3.4-1968") != 0) return environment;
    ::freelocale(environment);
    return ::newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
}

// Makes `keys` the calling thread's locale while it lives.
class locale_scope {
public:
    explicit locale_scope(locale_t keys)
        : before_(keys != static_cast<locale_t>(nullptr) ? ::uselocale(keys) : static_cast<locale_t>(nullptr)) {}
    ~locale_scope() {
        if (before_ != static_cast<locale_t>(nullptr)) ::uselocale(before_);
    }
    locale_scope(const locale_scope&) = delete;
    locale_scope& operator=(const locale_scope&) = delete;

private:
    locale_t before_;
};

// libedit through its readline interface. The library keeps one editor and
// one history per process.
class libedit_line_editor final : public line_editor {
public:
    explicit libedit_line_editor(locale_t keys) : keys_(keys) {
        const locale_scope scope(keys_);
        // The library's own handlers would re-send a signal to the whole
        // process group; the guard of each read restores the terminal instead.
        rl_catch_signals = 0;
        rl_initialize();
        rl_bind_key('\t', rl_insert);  // a tab is an ordinary character of a command
    }
    ~libedit_line_editor() override {
        if (keys_ != static_cast<locale_t>(nullptr)) ::freelocale(keys_);
    }
    libedit_line_editor(const libedit_line_editor&) = delete;
    libedit_line_editor& operator=(const libedit_line_editor&) = delete;

    bool read_line(const char* prompt, std::string& line) override {
        const locale_scope scope(keys_);
        rl_resize_terminal();  // the window may have changed since the last line
        char* typed = nullptr;
        {
            const terminal_restore_guard guard;
            typed = readline(prompt);
        }
        if (typed == nullptr) return false;
        line.assign(typed);
        if (!line.empty()) add_history(typed);
        std::free(typed);
        return true;
    }

private:
    locale_t keys_;  // owned; null: the process's locale
};

}  // namespace

std::unique_ptr<line_editor> open_terminal_line_editor() {
    if (::isatty(STDIN_FILENO) == 0 || ::isatty(STDOUT_FILENO) == 0) return nullptr;
    return std::make_unique<libedit_line_editor>(keys_locale());
}

}  // namespace orin::platform
