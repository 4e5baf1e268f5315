/*
 * Moves each upload through three threads joined by two queues: the receive thread queues parts
 * with the connection they came on, the write thread turns them into results, and the reply thread
 * sends those back. One mutex guards both queues, and a second guards the two connection slots
 * through which shutDown reaches a blocked read or send. The main thread drives the timed saving
 * of the file times. The stop flag is never cleared, so an instance listens at most once;
 * destroyInstance and a new instance come before another start.
 */
#include "FileServer.h"

#include "UploadFrame.h"
#include "app/ServiceUpdates.h"
#include "base/Log.h"
#include "files/FileUtils.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

namespace runtime {

namespace {

// Made by the first call of instance(); after destroyInstance the next call makes a fresh one
// whose stop flag is clear.
FileServer* fileServerInstance = nullptr;

std::string uploadFolderFrom(const std::string& writablePath) {
    std::string folder = writablePath + "debugruntime/";
    std::replace(folder.begin(), folder.end(), '\\', '/');
    if (folder.back() != '/') folder += '/';
    return folder;
}

// Makes the folder and the missing ones above it.
bool makeFolderChain(const std::string& folder) {
    // The search starts at 1 to skip the root's slash. For "/a/b/" the loop makes "/a" and "/a/b",
    // and the last mkdir then finds the folder there; EEXIST counts as success throughout.
    for (size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1)) {
        const std::string prefix = folder.substr(0, slash);
        if (::mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    return ::mkdir(folder.c_str(), 0755) == 0 || errno == EEXIST;
}

// Holds only a reference, so the connection must outlive it; the shared pointer in receiveLoop
// sees to that.
class ConnectionByteSource : public UploadByteSource {
public:
    explicit ConnectionByteSource(platform::SharedTcpConnection& connection) : connection_(connection) {}
    bool readExactly(void* buffer, size_t size) override { return connection_.receiveExactly(buffer, size); }

private:
    platform::SharedTcpConnection& connection_;
};

} // namespace

FileServer* FileServer::instance() {
    if (!fileServerInstance) fileServerInstance = new FileServer();
    return fileServerInstance;
}

void FileServer::destroyInstance() {
    delete fileServerInstance;
    fileServerInstance = nullptr;
}

// The header declares uploadFolder_ and fileTimes_ before writer_, so both are built by the time
// the writer gets them. Moving writer_ up would hand it unbuilt members.
FileServer::FileServer()
    : uploadFolder_(uploadFolderFrom(cocos2d::FileUtils::getInstance()->getWritablePath())),
      writer_(uploadFolder_, fileTimes_, [this](const std::string& path) { setCurrentUpload(path); }) {}

// The threads use the members and must be joined before these go; the scheduled callback captures
// this and must go too.
FileServer::~FileServer() {
    shutDown();
    cocos2d::ServiceUpdates::unschedule(this);
}

bool FileServer::startListening(int port) {
    if (receiveThread_.joinable() || stopping_) {
        cocos2d::log("FileServer: already started");
        return false;
    }
    // Everything that can be refused comes before the threads start, so a false return leaves none
    // running.
    if (!makeFolderChain(uploadFolder_)) {
        cocos2d::log("FileServer: the upload folder %s cannot be made", uploadFolder_.c_str());
        return false;
    }
    std::string resolveError;
    if (port < 0 ||
        listener_.open(static_cast<uint32_t>(port), resolveError) != platform::TcpListener::OpenResult::Listening) {
        cocos2d::log("net_listen error for %d: %s", port, resolveError.c_str());
        return false;
    }
    boundPort_ = listener_.port();
    cocos2d::log("Console: listening on  %s : %d", listener_.address().c_str(), static_cast<int>(boundPort_));
    receiveThread_ = std::thread(&FileServer::receiveLoop, this);
    writeThread_ = std::thread(&FileServer::writeLoop, this);
    replyThread_ = std::thread(&FileServer::replyLoop, this);
    return true;
}

void FileServer::loadFileTimes() {
    fileTimes_.load(fileInfoPath());
    keepSavingFileTimes();
}

void FileServer::keepSavingFileTimes() {
    // A call while the saving is scheduled changes nothing and does not set the count back.
    if (cocos2d::ServiceUpdates::isScheduled(this)) return;
    sinceSaved_ = 0.0f;
    cocos2d::ServiceUpdates::schedule(this, [this](float dt) { countTowardSave(dt); }, 0);
}

// The excess over the interval is dropped: a count of 4.9 and a frame of 0.3 give 5.2, which saves
// and restarts at 0, not 0.2.
void FileServer::countTowardSave(float dt) {
    sinceSaved_ += dt;
    if (sinceSaved_ < saveInterval) return;
    sinceSaved_ = 0.0f;
    saveFileTimes();
}

void FileServer::saveFileTimes() {
    if (!fileTimes_.save(fileInfoPath())) cocos2d::log("FileServer: %s cannot be written", fileInfoPath().c_str());
}

// Returns a copy, because the write thread may replace the string as soon as the lock is released.
std::string FileServer::currentUpload() const {
    std::lock_guard<std::mutex> lock(currentUploadMutex_);
    return currentUpload_;
}

void FileServer::setCurrentUpload(const std::string& path) {
    std::lock_guard<std::mutex> lock(currentUploadMutex_);
    currentUpload_ = path;
}

void FileServer::shutDown() {
    {
        // The flag is set under the mutex that the waits use; otherwise a thread could test it,
        // miss the notification and sleep on, and the join below would hang.
        std::lock_guard<std::mutex> lock(queuesMutex_);
        stopping_ = true;
        parts_.clear();
        queuedBytes_ = 0;
        replies_.clear();
    }
    partQueued_.notify_all();
    partTaken_.notify_all();
    replyQueued_.notify_all();
    listener_.shutdown();
    {
        // The flag is already set here, so a connection stored before this lock is woken below and
        // one stored later is woken by watchConnection. The lock is released before the joins,
        // since the threads need it to clear their slots.
        std::lock_guard<std::mutex> lock(connectionsMutex_);
        if (receiving_) receiving_->shutdown();
        if (answering_) answering_->shutdown();
    }
    for (std::thread* thread : {&receiveThread_, &writeThread_, &replyThread_}) {
        if (thread->joinable()) thread->join();
    }
    // Closed only after the joins, when the receive thread can no longer be in accept.
    listener_.close();
    boundPort_ = 0;
}

// ---- receiving ----

void FileServer::receiveLoop() {
    while (!stopping_) {
        const int fd = listener_.accept();
        if (fd < 0) {
            if (stopping_) return;
            // The pause keeps a lasting accept error from spinning the thread.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        auto connection = std::make_shared<platform::SharedTcpConnection>(fd, replySendTimeout);
        watchConnection(receiving_, connection);
        if (!stopping_) serveConnection(connection);
        // Clears only the slot: queued parts and replies share ownership, so the connection object
        // lives until its last reply is handled.
        watchConnection(receiving_, nullptr);
    }
}

// The slot holds the connection for shutDown, which wakes it; a connection
// that comes after the stop is woken here.
void FileServer::watchConnection(Connection& slot, const Connection& connection) {
    std::lock_guard<std::mutex> lock(connectionsMutex_);
    slot = connection;
    if (connection && stopping_) connection->shutdown();
}

void FileServer::serveConnection(const Connection& connection) {
    ConnectionByteSource source(*connection);
    UploadReceiver receiver(source);
    ReceivedPart part;
    while (receiver.receive(part)) {
        // Read before the move below empties the part. A part that ends the connection is still
        // queued, so that its reply can go out first.
        const bool closing = part.failure && part.failure->closeConnection;
        if (!queuePart(std::move(part), connection) || closing) return;
    }
}

bool FileServer::queuePart(ReceivedPart&& part, const Connection& connection) {
    const uint64_t size = part.content.size();
    std::unique_lock<std::mutex> lock(queuesMutex_);
    // The test for an empty queue lets through a part larger than the whole limit. With 200 MiB
    // queued, a part of 100 MiB waits until at most 156 MiB remain.
    partTaken_.wait(lock, [&] { return stopping_ || parts_.empty() || queuedBytes_ + size <= maxQueuedBytes; });
    if (stopping_) return false;
    parts_.push_back(QueuedPart{std::move(part), connection});
    queuedBytes_ += size;
    partQueued_.notify_one();
    return true;
}

// ---- writing ----

void FileServer::writeLoop() {
    for (;;) {
        QueuedPart item;
        {
            std::unique_lock<std::mutex> lock(queuesMutex_);
            partQueued_.wait(lock, [&] { return stopping_ || !parts_.empty(); });
            if (stopping_) return;
            item = std::move(parts_.front());
            parts_.pop_front();
            // The bytes stop counting once the part is taken, so the part being written comes on
            // top of the queue's limit.
            queuedBytes_ -= item.part.content.size();
        }
        partTaken_.notify_all();
        // Written without the queue lock, so receiving goes on during slow disk work. A part for
        // which the writer gives no result gets no reply.
        if (auto result = writer_.write(item.part)) queueReply(item.connection, *result);
    }
}

// ---- replying ----

void FileServer::queueReply(const Connection& connection, const UploadResult& result) {
    {
        std::lock_guard<std::mutex> lock(queuesMutex_);
        if (stopping_) return;
        replies_.push_back(QueuedReply{result, connection});
    }
    replyQueued_.notify_one();
}

void FileServer::replyLoop() {
    for (;;) {
        QueuedReply reply;
        {
            std::unique_lock<std::mutex> lock(queuesMutex_);
            replyQueued_.wait(lock, [&] { return stopping_ || !replies_.empty(); });
            if (stopping_) return;
            reply = std::move(replies_.front());
            replies_.pop_front();
        }
        // Puts the connection where shutDown can wake a send that blocks.
        watchConnection(answering_, reply.connection);
        sendReply(reply);
        watchConnection(answering_, nullptr);
    }
}

void FileServer::sendReply(const QueuedReply& reply) {
    FileSendComplete message;
    message.set_path(reply.result.path);
    message.set_outcome(reply.result.outcome);
    message.set_error_code(reply.result.errorCode);
    const std::string frame = encodeReplyFrame(message);
    if (frame.empty()) {
        cocos2d::log("FileServer: the reply for a path of %zu bytes does not fit a frame", reply.result.path.size());
    } else if (!reply.connection->sendAll(frame.data(), frame.size())) {
        cocos2d::log("FileServer: the client took no reply; its connection is closed");
    }
    cocos2d::log("responseFile:%s,result:%d", reply.result.path.c_str(), static_cast<int>(reply.result.outcome));
    // Comes after the send, so the client is offered the reply before its connection ends.
    if (reply.result.closeConnection) reply.connection->shutdown();
}

} // namespace runtime
