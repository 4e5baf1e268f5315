#pragma once

#include "FileTimes.h"
#include "SharedTcpConnection.h"
#include "TcpListener.h"
#include "UploadReceiver.h"
#include "UploadWriter.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace runtime {

// Receives files that a development tool uploads while the program runs,
// on a port of 127.0.0.1 (never another address): one thread receives the
// framed parts of one client at a time, one writes them below the upload
// folder, one sends the replies. The file-info document records each
// uploaded file's time and is saved every 5 seconds from the main thread.
class FileServer {
public:
    using Connection = std::shared_ptr<platform::SharedTcpConnection>;

    // A reply that its client does not take within this time ends the
    // client's connection.
    static constexpr std::chrono::milliseconds replySendTimeout{2000};
    // Received parts wait for the writer up to this many bytes in all; the
    // receiver waits for room beyond (one part always fits).
    static constexpr uint64_t maxQueuedBytes = uint64_t{256} << 20;

    static FileServer* instance();
    // Shuts the instance down and frees it.
    static void destroyInstance();

    // Listens on the port (0: the system chooses) and starts the three
    // threads; false, logged, when it cannot listen or listens already.
    bool startListening(int port);
    // Reads the file-info file and saves it every 5 seconds of the
    // director's frames from then on.
    void loadFileTimes();
    // Schedules the saving again on the director's scheduler when a restart
    // of the director has dropped it; it stays there when a script swaps
    // the scheduler.
    void keepSavingFileTimes();
    void saveFileTimes();
    FileTimes& fileTimes() { return fileTimes_; }
    void recordFileTime(const std::string& path, uint64_t time) { fileTimes_.record(path, time); }
    void forgetFileTime(const std::string& path) { fileTimes_.forget(path); }

    // The path of the part being written (or last written), empty before
    // the first.
    std::string currentUpload() const;
    void setCurrentUpload(const std::string& path);
    // The upload folder: the writable path followed by "debugruntime/".
    const std::string& writablePath() const { return uploadFolder_; }
    std::string fileInfoPath() const { return uploadFolder_ + "/" + fileTimesFileName; }

    void queueReply(const Connection& connection, const UploadResult& result);
    // Stops listening, ends the client's connection and the three threads,
    // and waits for them. Parts and replies still queued are dropped.
    void shutDown();

    // The port listened on, or 0, and the address as the system reports it
    // ("" while not listening).
    uint16_t boundPort() const { return boundPort_; }
    std::string boundAddress() const { return listener_.address(); }

private:
    struct QueuedPart {
        ReceivedPart part;
        Connection connection;
    };
    struct QueuedReply {
        UploadResult result;
        Connection connection;
    };

    FileServer();
    ~FileServer();
    void countTowardSave(float dt);

    void receiveLoop();
    void serveConnection(const Connection& connection);
    bool queuePart(ReceivedPart&& part, const Connection& connection);
    void writeLoop();
    void replyLoop();
    void sendReply(const QueuedReply& reply);
    void watchConnection(Connection& slot, const Connection& connection);

    const std::string uploadFolder_;
    platform::TcpListener listener_;
    std::thread receiveThread_;
    std::thread writeThread_;
    std::thread replyThread_;
    std::atomic<uint16_t> boundPort_{0};

    // Guards both queues and the stop flag.
    std::mutex queuesMutex_;
    std::condition_variable partQueued_;
    std::condition_variable partTaken_;
    std::condition_variable replyQueued_;
    std::deque<QueuedPart> parts_;
    uint64_t queuedBytes_ = 0;
    std::deque<QueuedReply> replies_;
    std::atomic<bool> stopping_{false};

    // The connections that shutDown must wake: the one being read and the
    // one being answered.
    std::mutex connectionsMutex_;
    Connection receiving_;
    Connection answering_;

    mutable std::mutex currentUploadMutex_;
    std::string currentUpload_;

    FileTimes fileTimes_;
    UploadWriter writer_;
    static constexpr float saveInterval = 5.0f;
    float sinceSaved_ = 0.0f;
};

} // namespace runtime
