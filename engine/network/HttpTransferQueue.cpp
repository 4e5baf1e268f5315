/*
 * Holds HTTP transfers from queuing until they are taken out, and limits how many run at once for
 * each server. add() puts a transfer in its server's line, startNext() moves it to the running
 * ones, and the take methods hand ownership back to the caller. The owning pointer sits in
 * waiting_ or running_, while the lines, deadlines_ and byKey_ hold raw pointers that must go when
 * the transfer leaves.
 */
#include "network/HttpTransferQueue.h"

#include "network/HttpTransfer.h"

namespace cocos2d {
namespace network {

// Defaulted here because destroying the owning pointers needs the complete HttpTransfer type,
// which the header only declares.
HttpTransferQueue::~HttpTransferQueue() = default;

void HttpTransferQueue::add(std::unique_ptr<HttpTransfer> transfer, bool first) {
    HttpTransfer* raw = transfer.get();
    const std::string& name = raw->server();
    Server& server = servers_[name];
    Waiting entry;
    // This list position stays valid while other transfers come and go, so takeWaiting() can erase
    // the entry without a search.
    entry.place = server.waiting.insert(first ? server.waiting.begin() : server.waiting.end(), raw);
    entry.server = name;
    const std::chrono::milliseconds left = raw->timeLeft();
    if (left != std::chrono::milliseconds::max()) {
        entry.timed = true;
        entry.deadline = deadlines_.emplace(Clock::now() + left, raw);
    }
    entry.transfer = std::move(transfer);
    if (raw->key()) byKey_.emplace(raw->key(), raw);
    waiting_.emplace(raw, std::move(entry));
    listIfItMayStart(name, server);
}

HttpTransfer* HttpTransferQueue::startNext() {
    while (!mayStart_.empty()) {
        // A copy, since pop_front() destroys the string that dropIfIdle() still needs.
        const std::string name = mayStart_.front();
        Server& server = servers_.at(name);
        // A listing can be out of date: take() or takeExpired() may have emptied the line since it
        // was made.
        if (server.waiting.empty() || server.running >= perServer_) {
            mayStart_.pop_front();
            server.listed = false;
            dropIfIdle(name);
            continue;
        }
        std::unique_ptr<HttpTransfer> transfer = takeWaiting(server.waiting.front());
        ++server.running;
        // A server with room left stays at the front. With a limit of 2 and three waiting, two
        // calls start two transfers, then the server leaves the list until takeRunning() frees a
        // slot.
        if (server.waiting.empty() || server.running >= perServer_) {
            mayStart_.pop_front();
            server.listed = false;
        }
        HttpTransfer* started = transfer.get();
        running_.emplace(started->start(), Running{std::move(transfer), name});
        return started;
    }
    return nullptr;
}

std::unique_ptr<HttpTransfer> HttpTransferQueue::takeRunning(CURL* easy) {
    const auto found = running_.find(easy);
    if (found == running_.end()) return nullptr;
    std::unique_ptr<HttpTransfer> transfer = std::move(found->second.transfer);
    const std::string name = std::move(found->second.server);
    running_.erase(found);
    Server& server = servers_.at(name);
    --server.running;
    listIfItMayStart(name, server);
    forgetKey(transfer.get());
    dropIfIdle(name);
    return transfer;
}

std::unique_ptr<HttpTransfer> HttpTransferQueue::takeExpired() {
    if (deadlines_.empty()) return nullptr;
    HttpTransfer* first = deadlines_.begin()->second;
    // The earliest deadline sorts first, so while it has time left no later one is due; exactly 0
    // ms left counts as passed.
    if (first->timeLeft().count() > 0) return nullptr;
    const std::string name = waiting_.at(first).server;
    std::unique_ptr<HttpTransfer> transfer = takeWaiting(first);
    forgetKey(first);
    dropIfIdle(name);
    return transfer;
}

// Transfers may share a key and each call takes one of them, so taking them all means calling
// until null. `running` is set only when one is found.
std::unique_ptr<HttpTransfer> HttpTransferQueue::take(const void* key, bool& running) {
    const auto found = byKey_.find(key);
    if (!key || found == byKey_.end()) return nullptr;
    HttpTransfer* raw = found->second;
    const auto waiting = waiting_.find(raw);
    running = waiting == waiting_.end();
    if (running) return takeRunning(raw->easy());
    const std::string name = waiting->second.server;
    std::unique_ptr<HttpTransfer> transfer = takeWaiting(raw);
    forgetKey(raw);
    dropIfIdle(name);
    return transfer;
}

std::chrono::milliseconds HttpTransferQueue::timeToNextDeadline() const {
    return deadlines_.empty() ? std::chrono::milliseconds::max() : deadlines_.begin()->second->timeLeft();
}

std::vector<std::unique_ptr<HttpTransfer>> HttpTransferQueue::takeAll() {
    std::vector<std::unique_ptr<HttpTransfer>> all;
    for (auto& entry : running_) all.push_back(std::move(entry.second.transfer));
    for (auto& entry : waiting_) all.push_back(std::move(entry.second.transfer));
    running_.clear();
    waiting_.clear();
    deadlines_.clear();
    byKey_.clear();
    mayStart_.clear();
    servers_.clear();
    return all;
}

void HttpTransferQueue::listIfItMayStart(const std::string& name, Server& server) {
    if (server.listed || server.waiting.empty() || server.running >= perServer_) return;
    mayStart_.push_back(name);
    server.listed = true;
}

// Out of its server's line and the deadlines; its server stays listed.
std::unique_ptr<HttpTransfer> HttpTransferQueue::takeWaiting(HttpTransfer* transfer) {
    const auto found = waiting_.find(transfer);
    Waiting& entry = found->second;
    servers_.at(entry.server).waiting.erase(entry.place);
    if (entry.timed) deadlines_.erase(entry.deadline);
    std::unique_ptr<HttpTransfer> taken = std::move(entry.transfer);
    // Erased last, as `entry` lives in this node and would delete the transfer if it still owned
    // it.
    waiting_.erase(found);
    return taken;
}

void HttpTransferQueue::forgetKey(const HttpTransfer* transfer) {
    if (!transfer->key()) return;
    const auto range = byKey_.equal_range(transfer->key());
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second == transfer) {
            byKey_.erase(it);
            return;
        }
    }
}

void HttpTransferQueue::dropIfIdle(const std::string& name) {
    const auto found = servers_.find(name);
    if (found == servers_.end()) return;
    const Server& server = found->second;
    // A listed server stays even when idle, because startNext() looks it up with at(), which
    // throws for a missing name.
    if (server.waiting.empty() && server.running == 0 && !server.listed) servers_.erase(found);
}

} // namespace network
} // namespace cocos2d
