// Console output that never holds up the threads that print: what they write
// goes into a pipe of the relay's own, one thread drains that pipe into a
// bounded queue, a line at a time (a piece without a line end goes on alone
// once nothing more has come for a tenth of a second), and a second thread
// writes the queue to the console. Only that second thread ever waits on
// the console, so a console that reads slowly, stops reading or goes away
// costs the printing threads nothing: a line that does not fit in the
// queue is dropped whole and counted, and a write the console refuses (a
// closed pipe; SIGPIPE must be ignored) drops what it held.
//
// start_console_relay() puts the process's standard output behind a relay,
// so stdio, libraries that keep their own FILE on it and plain write(2)
// calls all go through it.
// Thread safety: every member may be called from any thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace orin::platform {

// Called on the console thread after a write, with the number of lines
// dropped since the last report; it may log, or print (which comes back
// through the relay).
using console_drop_report = void (*)(std::uint64_t dropped_lines);

class console_relay {
public:
    // A relay of the bytes read from `source` to `console`, keeping at most
    // `capacity_bytes` queued; takes ownership of both descriptors. `report`
    // may be null. Nothing moves before start().
    console_relay(int source, int console, std::size_t capacity_bytes, console_drop_report report);
    // Waits for the threads, which end once every writer of `source` has
    // closed it and what was queued has been written or dropped, then
    // closes both descriptors.
    // requires: the console is read or gone, else this waits for it.
    ~console_relay();
    console_relay(const console_relay&) = delete;
    console_relay& operator=(const console_relay&) = delete;

    // Starts both threads. false: a thread could not start; whatever did
    // start ends once every writer of `source` has closed it.
    // requires: called once.
    bool start();

    // Waits up to `limit` until every byte in the pipe has been taken and
    // everything queued written to the console or dropped. true iff so.
    bool drain(std::chrono::milliseconds limit);

    // The lines the console has not been given whole: those dropped and not
    // reported yet, those queued, and the rest of what the console thread
    // holds (the line its last write cut included). What the console never
    // gets if the process ends now; bytes still in the pipe are not counted.
    std::uint64_t lines_not_shown();

private:
    void pump();          // source -> queue
    void write_console(); // queue -> console
    // Writes batch_ to the console, noting how far it got; false when the
    // console refuses a write.
    bool write_batch();
    // Queues each line of `bytes` that fits and counts each one that does
    // not; a last piece without a line end counts as a line. Under lock_.
    // A line longer than the whole queue is dropped by the pump as it comes.
    void offer(std::string_view bytes);
    bool source_empty() const;

    const int source_;
    const int console_;
    const std::size_t capacity_;
    const console_drop_report report_;

    std::mutex lock_;
    std::condition_variable changed_;
    std::string queue_;         // bytes waiting for the console
    std::string batch_;         // bytes the console thread took from the queue; it alone changes
                                // them, under lock_, and reads them while writing without it
    std::size_t batch_written_ = 0; // how much of batch_ the console has taken, at most its size
    bool in_hand_ = false;      // the pump holds bytes taken from the pipe
    bool writing_ = false;      // the console thread holds bytes taken from the queue
    bool source_ended_ = false; // every writer closed the pipe
    std::uint64_t dropped_ = 0; // lines dropped since the last report

    std::thread pump_thread_;
    std::thread console_thread_;
};

// Moves standard output behind a relay that lives until the process ends.
// Flushes stdout first. false: the pipe, the descriptors or the threads
// could not be had; standard output is then left as it was.
bool start_console_relay(std::size_t capacity_bytes, console_drop_report report);

// The relay of standard output, or null before start_console_relay.
console_relay* standard_output_relay();

}  // namespace orin::platform
