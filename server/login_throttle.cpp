/*
 * Counts failed logins per client address in a ladder of levels. Each level is a map from address
 * to its count of failures. When an address reaches its level's limit, it moves to the next level
 * with count 0 and gets a ban deadline; on the last level the ban never ends. Bans are checked
 * lazily: an expired one is erased when it is next looked at. One mutex guards every map, and an
 * atomic count of bans lets is_banned skip the lock when no ban exists.
 */
#include "server/login_throttle.h"

#include "core/text_convert.h"

namespace orin::server {

namespace {

xstr key_of(std::string_view address) {
    xstr key;
    orin::text_to_xstring(address.data(), address.size(), key);
    return key;
}

}  // namespace

std::size_t login_throttle::find_level(const xstr& key) const {
    // Scans from the highest level down; level_count means the address has no failures recorded.
    for (std::size_t level = level_count; level-- > 0;) {
        if (failure_level_map_[level].find(key) != nullptr) return level;
    }
    return level_count;
}

bool login_throttle::is_banned(std::string_view address) {
    // This read takes no lock, so the answer can trail a ban being added on another thread at the
    // same moment.
    if (ban_count_.load() == 0) return false;
    const xstr key = key_of(address);
    std::lock_guard<std::mutex> hold(throttle_lock_);
    auto* ban = ban_deadlines_.find(key);
    if (ban == nullptr) return false;
    // Deadlines are milliseconds on now_'s clock; banned_for_ever never expires.
    if (ban->value == banned_for_ever || static_cast<std::uint64_t>(now_().count()) < ban->value) return true;
    ban_deadlines_.erase_next(ban);
    ban_count_.store(ban_deadlines_.count);
    return false;
}

bool login_throttle::count_login_failure(std::string_view address) {
    const xstr key = key_of(address);
    std::lock_guard<std::mutex> hold(throttle_lock_);
    const std::size_t level = find_level(key);
    if (level == level_count) {
        // A first failure starts the address at level 0 with count 1.
        failure_level_map_[0].insert(key, 1);
        return true;
    }
    auto* entry = failure_level_map_[level].find(key);
    // If a level's limit were 3, the failures counting 1 and 2 return true and the third returns
    // false.
    if (++entry->value < failure_limits[level]) return true;

    failure_level_map_[level].erase_next(entry);
    std::uint64_t deadline = banned_for_ever;
    // On the last level there is no next level and no deadline: the ban is for ever.
    if (level + 1 < level_count) {
        failure_level_map_[level + 1].insert(key, 0);
        const auto ban = std::chrono::duration_cast<std::chrono::milliseconds>(ban_times[level]);
        deadline = static_cast<std::uint64_t>((now_() + ban).count());
    }
    auto* ban = ban_deadlines_.find(key);
    if (ban != nullptr) {
        // An address that still has a ban entry, expired or not, gets its deadline replaced, and
        // the ban count stays the same.
        ban->value = deadline;
    } else {
        ban_deadlines_.insert(key, deadline);
        ban_count_.store(ban_deadlines_.count);
    }
    return false;
}

void login_throttle::login_success_reset(std::string_view address) {
    const xstr key = key_of(address);
    std::lock_guard<std::mutex> hold(throttle_lock_);
    const std::size_t level = find_level(key);
    // Only the failure count is cleared; a ban already recorded stays until it expires.
    if (level != level_count) failure_level_map_[level].erase_next(failure_level_map_[level].find(key));
}

bool login_throttle::level_of(std::string_view address, std::size_t& level, std::uint64_t& count) {
    const xstr key = key_of(address);
    std::lock_guard<std::mutex> hold(throttle_lock_);
    const std::size_t found = find_level(key);
    if (found == level_count) return false;
    level = found;
    count = failure_level_map_[found].find(key)->value;
    return true;
}

}  // namespace orin::server
