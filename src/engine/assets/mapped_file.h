#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

namespace engine {

/// The bytes of a file, read only, mapped into memory rather than read: the system brings in only the pages that
/// are read, and gives them back under pressure. One file is mapped once while it is used: everything that
/// shares it for the same path holds the same bytes. For files that stay as they are while the game runs (the
/// shipped content): one cut short while mapped cannot be read past its new end.
class MappedFile {
public:
    /// The file's bytes, shared with every other holder of the same path; nothing when it cannot be read.
    static std::shared_ptr<const MappedFile> Share(const std::filesystem::path& path);

    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    std::span<const std::uint8_t> Bytes() const { return {data_, size_}; }

private:
    MappedFile() = default;

    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace engine
