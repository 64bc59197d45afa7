/*
 * Maps regular files read-only into memory and shares one mapping among all who hold the same
 * file. A table of weak pointers finds a live mapping by path without keeping it alive, and the
 * last holder's release unmaps it. Failures give a null pointer.
 */
#include "engine/assets/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <system_error>

namespace engine {
namespace {

std::mutex sharedMutex;
/// The files mapped now, by their full path; an entry whose file nobody holds any more is mapped anew.
std::map<std::filesystem::path, std::weak_ptr<const MappedFile>> shared;

}  // namespace

std::shared_ptr<const MappedFile> MappedFile::Share(const std::filesystem::path& path) {
    std::error_code error;
    // Different spellings of one path get the same key here. A missing file passes this step and
    // fails at the open.
    const std::filesystem::path full = std::filesystem::weakly_canonical(path, error);
    if (error) return nullptr;
    // Held until the return, so two threads asking for one file cannot both map it.
    const std::lock_guard lock(sharedMutex);
    if (auto held = shared[full].lock()) return held;
    const int descriptor = ::open(full.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return nullptr;
    struct stat status {};
    std::shared_ptr<MappedFile> file(new MappedFile());
    // A folder can be opened for reading too, so the kind is checked before the size is used.
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return nullptr;
    }
    file->size_ = static_cast<std::size_t>(status.st_size);
    // mmap refuses a length of zero, so an empty file succeeds without a mapping.
    if (file->size_ > 0) {
        void* mapped = ::mmap(nullptr, file->size_, PROT_READ, MAP_PRIVATE, descriptor, 0);
        if (mapped == MAP_FAILED) {
            ::close(descriptor);
            return nullptr;
        }
        file->data_ = static_cast<const std::uint8_t*>(mapped);
    }
    ::close(descriptor);  // the mapping stays without it
    shared[full] = file;
    return file;
}

MappedFile::~MappedFile() {
    if (data_) ::munmap(const_cast<std::uint8_t*>(data_), size_);
}

}  // namespace engine
