// The two exchanges a client has with vyr_server over a server_link: the
// login, and reading the answer to one command. Both clients read answers
// through read_answer, so no answer is ever read past its frame.
// Thread safety: as the link (one owner thread).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "client/server_link.h"
#include "core/result_set.h"

namespace orin::client {

enum class login_outcome {
    accepted,     // status 0: logged in
    refused,      // any other status: not logged in; the link stays open
    send_failed,  // the login frame could not be sent ("send error %s\n" printed; link closed)
    network,      // the receive failed or the server ended the stream before the answer was whole (link closed)
    bad_length,   // the answer's length field is not that of a one-byte status answer (link closed)
};

// Sends the login frame of `user` and `password` and receives until its
// answer frame is complete, however many pieces it comes in.
// requires: link.is_open().
login_outcome log_in(server_link& link, std::string_view user, std::string_view password);

enum class answer_kind {
    executed,   // status 0 with well-formed columns: `out` holds them
    refused,    // status 1: the server refused the command
    malformed,  // any other status, or a field that runs past the frame
};

// Reads the payload of a whole answer frame. On `malformed`, `problem`
// names what is wrong (a static text) and `out` is empty.
// requires: `out` is empty. Throws std::bad_alloc when the checked columns
// cannot be had (`out` then holds part of them; the caller discards it).
answer_kind read_answer(std::span<const std::uint8_t> payload, result_set& out, const char*& problem);

}  // namespace orin::client
