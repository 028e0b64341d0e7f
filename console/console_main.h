// vyr_local's program: start-up (locale, handlers, banner, database,
// "init.qdr"), then the prompt loop on standard input and output until the
// word exit or the end of input. Runs on one thread.
#pragma once

namespace orin::console {

// Runs the console; answers 0 when the loop ends through exit or the end
// of input (the exit handler then prints "exit!").
int console_main();

}  // namespace orin::console
