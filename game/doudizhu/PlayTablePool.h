#pragma once

#include <memory>
#include <vector>

#include "DouDiZhuRecords.h"

namespace GAME_LOGIC_DOUDIZHU {

// Play tables are 69 KB each and the robot needs several at once, nested in
// its searches; they come from here instead of the stack and are reused.
class PlayTablePool {
public:
    class Lease {
    public:
        explicit Lease(PlayTablePool& pool) : pool_(pool), table_(pool.take()) {}
        ~Lease() { pool_.free_.push_back(std::move(table_)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        PlayTable& operator*() const { return *table_; }
        PlayTable* operator->() const { return table_.get(); }

    private:
        PlayTablePool& pool_;
        std::unique_ptr<PlayTable> table_;
    };

private:
    std::unique_ptr<PlayTable> take() {
        if (free_.empty()) {
            auto table = std::make_unique<PlayTable>();
            table->clear();
            return table;
        }
        std::unique_ptr<PlayTable> table = std::move(free_.back());
        free_.pop_back();
        return table;
    }

    std::vector<std::unique_ptr<PlayTable>> free_;
};

} // namespace GAME_LOGIC_DOUDIZHU
