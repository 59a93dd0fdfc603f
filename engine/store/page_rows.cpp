// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/store/page_rows.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <set>

namespace engine {
namespace {

// Recovers rows by visiting the pages one by one instead of following the tree from its root.
// PageFile checks the database header and collects the free pages; ReadPage then finds the cells
// of each index page, Payload joins a cell's bytes with its overflow chain, and Row and Column
// decode them. Sizes, offsets and page numbers come from a file that may be damaged, so each stage
// checks bounds and drops the one cell it cannot decode.
constexpr size_t kHeaderSize = 100;
constexpr uint8_t kIndexInterior = 0x02;
constexpr uint8_t kIndexLeaf = 0x0a;
// A chain longer than the file has pages is a loop.
constexpr uint32_t kNoPage = 0;

// Reads a big-endian number, so the bytes 10 00 give 4096. It checks no bounds: the caller must
// know that `at + width` fits, and a width above 4 would lose the high bits.
uint32_t Big(std::string_view bytes, size_t at, size_t width) {
    uint32_t value = 0;
    for (size_t i = 0; i < width; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

// A varint of 1 to 9 bytes at `at`; nullopt when it runs past `end`.
std::optional<uint64_t> Varint(std::string_view bytes, size_t& at, size_t end) {
    uint64_t value = 0;
    for (int i = 0; i < 9; ++i) {
        if (at >= end) return std::nullopt;
        const auto byte = static_cast<uint8_t>(bytes[at++]);
        // The ninth byte gives all 8 bits and has no continuation flag: 8 * 7 + 8 makes 64.
        // Shorter forms end at a clear top bit, so 81 00 reads as 1 << 7 | 0 = 128.
        if (i == 8) return value << 8 | byte;
        value = value << 7 | (byte & 0x7f);
        if (!(byte & 0x80)) return value;
    }
    return value;
}

class PageFile {
public:
    explicit PageFile(std::string_view file) : file_(file) {
        if (file.size() < kHeaderSize || std::memcmp(file.data(), "SQLite format 3", 16) != 0)
            return;
        pageSize_ = Big(file, 16, 2);
        // 65536 does not fit the two-byte field, so the format stores it as 1.
        if (pageSize_ == 1) pageSize_ = 65536;
        if (pageSize_ < 512 || (pageSize_ & (pageSize_ - 1)) != 0) {
            pageSize_ = 0;
            return;
        }
        // Byte 20 counts the bytes reserved at the end of each page; cells and overflow data stop
        // before them.
        usable_ = pageSize_ - static_cast<uint8_t>(file[20]);
        pages_ = static_cast<uint32_t>(file.size() / pageSize_);
        ReadFreeList(Big(file, 32, 4));
    }

    // 480 is the format's smallest usable size. It also keeps the subtractions in Payload from
    // wrapping: 468 * 32 / 255 - 23 is 35.
    bool Valid() const { return pageSize_ != 0 && usable_ >= 480; }
    uint32_t Pages() const { return pages_; }
    bool IsFree(uint32_t page) const { return free_.count(page) != 0; }
    // Page `n` (from 1); empty when it lies beyond the file.
    std::string_view Page(uint32_t n) const {
        if (n == kNoPage || n > pages_) return {};
        return file_.substr(size_t(n - 1) * pageSize_, pageSize_);
    }
    uint32_t Usable() const { return usable_; }

private:
    void ReadFreeList(uint32_t trunk) {
        // A trunk already in `free_` ends the walk, so a list that loops back on itself still
        // terminates.
        for (uint32_t hops = 0; trunk != kNoPage && hops < pages_ && !free_.count(trunk); ++hops) {
            const std::string_view page = Page(trunk);
            if (page.empty()) return;
            free_.insert(trunk);
            const uint32_t leaves = Big(page, 4, 4);
            // The leaf count comes from the file, so the loop also stops where the usable part of
            // the trunk page ends.
            for (uint32_t i = 0; i < leaves && 8 + 4 * size_t(i) + 4 <= usable_; ++i)
                free_.insert(Big(page, 8 + 4 * size_t(i), 4));
            trunk = Big(page, 0, 4);
        }
    }

    std::string_view file_;
    uint32_t pageSize_ = 0, usable_ = 0, pages_ = 0;
    std::set<uint32_t> free_;
};

// The payload of one cell: the part on the page, then its overflow chain.
std::optional<std::string> Payload(const PageFile& file, std::string_view page, size_t at,
                                   uint64_t size) {
    const uint64_t usable = file.Usable();
    // How much an index cell keeps on its own page (the file format's rule).
    const uint64_t most = (usable - 12) * 64 / 255 - 23;
    const uint64_t least = (usable - 12) * 32 / 255 - 23;
    uint64_t local = size;
    if (size > most) {
        // With 4096 usable bytes, `most` is 1002 and `least` 489. A payload of 5000 keeps 489 +
        // 4511 % 4092 = 908 bytes here, and the other 4092 fill one overflow page exactly. For
        // 2000 the sum is 2000, above `most`, so 489 stay.
        local = least + (size - least) % (usable - 4);
        if (local > most) local = least;
    }
    if (at + local > page.size()) return std::nullopt;
    std::string payload(page.substr(at, local));
    if (local == size) return payload;
    if (at + local + 4 > page.size()) return std::nullopt;
    uint32_t next = Big(page, at + local, 4);
    for (uint32_t hops = 0; payload.size() < size; ++hops) {
        const std::string_view overflow = file.Page(next);
        // Page number 0 or one past the end gives an empty page. A chain that ends early therefore
        // loses the whole entry rather than yielding a shortened value.
        if (overflow.empty() || hops >= file.Pages()) return std::nullopt;
        const size_t take = static_cast<size_t>(std::min<uint64_t>(usable - 4, size - payload.size()));
        payload.append(overflow.substr(4, take));
        next = Big(overflow, 0, 4);
    }
    return payload;
}

// One column of a record, by its serial type.
std::optional<StoredValue> Column(std::string_view record, uint64_t serial, size_t& at) {
    StoredValue value;
    static constexpr size_t kIntWidth[] = {0, 1, 2, 3, 4, 6, 8};
    if (serial == 0) return value;
    if (serial <= 6 || serial == 7) {
        const size_t width = serial == 7 ? 8 : kIntWidth[serial];
        if (at + width > record.size()) return std::nullopt;
        uint64_t bits = 0;
        for (size_t i = 0; i < width; ++i) bits = bits << 8 | static_cast<uint8_t>(record[at + i]);
        at += width;
        if (serial == 7) {
            value.type = SQLITE_FLOAT;
            std::memcpy(&value.real, &bits, sizeof bits);
            return value;
        }
        // Sign-extend from the stored width.
        const unsigned shift = static_cast<unsigned>(64 - 8 * width);
        value.type = SQLITE_INTEGER;
        // Shifting up as unsigned puts the stored sign bit at the top, and the signed shift down
        // copies it: one byte FF with a shift of 56 becomes -1.
        value.integer = static_cast<int64_t>(bits << shift) >> shift;
        return value;
    }
    if (serial == 8 || serial == 9) {
        value.type = SQLITE_INTEGER;
        value.integer = serial == 9 ? 1 : 0;
        return value;
    }
    if (serial < 12) return std::nullopt;  // reserved
    const size_t length = static_cast<size_t>((serial - 12) / 2);
    if (at + length > record.size()) return std::nullopt;
    // Odd serials are texts and even ones blobs: 17 is a text of (17 - 12) / 2 = 2 bytes, 18 a
    // blob of 3.
    value.type = serial % 2 ? SQLITE_TEXT : SQLITE_BLOB;
    value.bytes.assign(record.substr(at, length));
    at += length;
    return value;
}

std::optional<SalvagedRow> Row(std::string_view record) {
    size_t at = 0;
    const std::optional<uint64_t> headerSize = Varint(record, at, record.size());
    // The header size counts its own varint, so it is also the offset at which the column data
    // starts.
    if (!headerSize || *headerSize > record.size()) return std::nullopt;
    const auto headerEnd = static_cast<size_t>(*headerSize);
    std::vector<uint64_t> serials;
    while (at < headerEnd) {
        const std::optional<uint64_t> serial = Varint(record, at, headerEnd);
        if (!serial || serials.size() == 2) return std::nullopt;
        serials.push_back(*serial);
    }
    if (serials.size() != 2) return std::nullopt;
    size_t body = headerEnd;
    std::optional<StoredValue> key = Column(record, serials[0], body);
    std::optional<StoredValue> value = Column(record, serials[1], body);
    // Both columns must use up the record exactly; leftover bytes mean that it was not decoded as
    // it was written.
    if (!key || !value || key->type != SQLITE_TEXT || body != record.size()) return std::nullopt;
    return SalvagedRow{std::move(*key), std::move(*value)};
}

void ReadPage(const PageFile& file, uint32_t number, std::vector<SalvagedRow>& rows) {
    const std::string_view page = file.Page(number);
    // Page 1 starts with the database header, so its b-tree header comes after that. Cell offsets
    // still count from the start of the page.
    const size_t top = number == 1 ? kHeaderSize : 0;
    const auto type = static_cast<uint8_t>(page[top]);
    // Interior pages are read too, because in an index b-tree their cells carry entries of their
    // own that no leaf repeats.
    if (type != kIndexLeaf && type != kIndexInterior) return;
    const size_t cellPointers = top + (type == kIndexLeaf ? 8 : 12);
    const uint32_t cells = Big(page, top + 3, 2);
    for (uint32_t c = 0; c < cells && cellPointers + 2 * size_t(c) + 2 <= file.Usable(); ++c) {
        size_t at = Big(page, cellPointers + 2 * size_t(c), 2);
        if (type == kIndexInterior) at += 4;  // the left child's page number
        if (at >= file.Usable()) continue;
        const std::optional<uint64_t> size = Varint(page, at, file.Usable());
        // No payload can be larger than the whole file, so a damaged size is dropped before any
        // bytes are gathered for it.
        if (!size || *size > file.Pages() * uint64_t(file.Usable())) continue;
        const std::optional<std::string> payload = Payload(file, page.substr(0, file.Usable()), at, *size);
        if (!payload) continue;
        if (std::optional<SalvagedRow> row = Row(*payload)) rows.push_back(std::move(*row));
    }
}

}  // namespace

// Rows come in page order, not key order, and a key found on two pages is returned twice; the
// caller has to choose between them.
std::vector<SalvagedRow> ReadRowsFromPages(std::string_view bytes) {
    std::vector<SalvagedRow> rows;
    const PageFile file(bytes);
    if (!file.Valid()) return rows;
    for (uint32_t n = 1; n <= file.Pages(); ++n)
        if (!file.IsFree(n)) ReadPage(file, n, rows);
    return rows;
}

}  // namespace engine
