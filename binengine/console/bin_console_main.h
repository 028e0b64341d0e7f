// vyr_bin_local's program: start-up (locale, handlers, banner, database,
// "init.qdr.bin"), then the prompt loop on standard input and output until
// the word exit or the end of input. Console words: exit, gen (the numeric
// form as hex text, or the generator's help), cls, version, run (the
// numeric form run at once) and help; every other line runs as a hex or a
// word command and prints its answer's table and timing.
// Runs on one thread.
#pragma once

namespace orin::db::nosql {

// Runs the console; answers 0 when the loop ends through exit or the end
// of input (the exit handler then prints "exit!").
int bin_console_main();

}  // namespace orin::db::nosql
