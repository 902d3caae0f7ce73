// The far heap: the memory that windows, screen regions, dialogs and the help viewer take their
// buffers from. On the PC it is what is left of the 640 KB; here it is the host's memory, with
// an optional budget so that a program can be made to run out (tests of the out-of-memory
// paths). Every byte taken is counted and given back, so a budget behaves like a real heap.
#pragma once

#include <algorithm>
#include <cstddef>
#include <new>
#include <optional>
#include <utility>
#include <vector>

namespace machine {

class FarHeap {
public:
    explicit FarHeap(std::optional<size_t> budget_bytes = std::nullopt) : budget_(budget_bytes) {}

    // Takes `bytes`; false, and nothing taken, when the budget has not that much left.
    bool Reserve(size_t bytes) {
        if (budget_ && bytes > *budget_ - used_) {
            return false;
        }
        used_ += bytes;
        return true;
    }
    void Release(size_t bytes) { used_ -= std::min(bytes, used_); }

    size_t Used() const { return used_; }
    std::optional<size_t> Budget() const { return budget_; }

private:
    std::optional<size_t> budget_;
    size_t used_ = 0;
};

// A resizable block of T on a far heap, given back when it is freed or destroyed. A copy takes
// its own bytes from the same heap (and is empty when there is no room).
template <typename T> class FarBuffer {
public:
    FarBuffer() = default;
    ~FarBuffer() { Free(); }
    FarBuffer(const FarBuffer& other) { CopyFrom(other); }
    FarBuffer& operator=(const FarBuffer& other) {
        if (this != &other) {
            CopyFrom(other);
        }
        return *this;
    }
    FarBuffer(FarBuffer&& other) noexcept
        : heap_(std::exchange(other.heap_, nullptr)), data_(std::move(other.data_)) {
        other.data_.clear();
    }
    FarBuffer& operator=(FarBuffer&& other) noexcept {
        if (this != &other) {
            Free();
            heap_ = std::exchange(other.heap_, nullptr);
            data_ = std::move(other.data_);
            other.data_.clear();
        }
        return *this;
    }

    // Resizes to `count` elements, keeping the first ones (new ones are zero); false, and the
    // block unchanged, when the heap has no room.
    bool Resize(FarHeap& heap, size_t count) {
        if (heap_ != nullptr && heap_ != &heap) {
            Free();
        }
        if (count > data_.max_size()) {
            return false;
        }
        const size_t old_bytes = data_.size() * sizeof(T);
        const size_t new_bytes = count * sizeof(T);
        if (new_bytes > old_bytes && !heap.Reserve(new_bytes - old_bytes)) {
            return false;
        }
        try {
            data_.resize(count);
        } catch (const std::bad_alloc&) {
            heap.Release(new_bytes - old_bytes);
            return false;
        }
        if (new_bytes < old_bytes) {
            data_.shrink_to_fit();
            heap.Release(old_bytes - new_bytes);
        }
        heap_ = &heap;
        return true;
    }

    // Gives the block back.
    void Free() {
        if (heap_ != nullptr) {
            heap_->Release(data_.size() * sizeof(T));
        }
        std::vector<T>().swap(data_);
        heap_ = nullptr;
    }

    size_t size() const { return data_.size(); }
    bool empty() const { return data_.empty(); }
    T* data() { return data_.data(); }
    const T* data() const { return data_.data(); }
    T& operator[](size_t i) { return data_[i]; }
    const T& operator[](size_t i) const { return data_[i]; }
    auto begin() const { return data_.begin(); }
    auto end() const { return data_.end(); }

private:
    void CopyFrom(const FarBuffer& other) {
        if (other.heap_ == nullptr || !Resize(*other.heap_, other.size())) {
            Free();
            return;
        }
        std::copy(other.data_.begin(), other.data_.end(), data_.begin());
    }

    FarHeap* heap_ = nullptr;
    std::vector<T> data_;
};

// A record allocated on the far heap, for the create operations that are given no storage;
// nothing when there is no room. FarDelete gives it back.
template <typename T> T* FarNew(FarHeap& heap) {
    if (!heap.Reserve(sizeof(T))) {
        return nullptr;
    }
    T* record = new (std::nothrow) T{};
    if (record == nullptr) {
        heap.Release(sizeof(T));
    }
    return record;
}

template <typename T> void FarDelete(FarHeap& heap, T* record) {
    if (record != nullptr) {
        delete record;
        heap.Release(sizeof(T));
    }
}

} // namespace machine
