/*
 * Lists the names of running processes by walking a /proc-like tree rooted at the given folder.
 * For each all-digit folder it reads cmdline (capped), the exe link and, only when neither could
 * be read, comm. It hands whatever it got to ProcessNames and appends the names that come back. A
 * process that ends during the scan just leaves some files unread. The path and file buffers are
 * reused from one process to the next.
 */
#include "platform/process_list.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Enough for the program and its first arguments, where an interpreter's script stands.
constexpr std::size_t CmdlineReadLimit = 16 * 1024;

bool IsProcessFolder(const char* name)
{
    // Rejects the empty name, and "." and "..", "self" or any other name with a non-digit.
    if (*name == '\0') {
        return false;
    }
    for (; *name != '\0'; ++name) {
        if (*name < '0' || *name > '9') {
            return false;
        }
    }
    return true;
}

bool ReadFile(const std::string& path, std::string& content, std::size_t limit)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    content.clear();
    char buffer[4096];
    bool ok = true;
    // The limit is checked before each read, so the content can overrun it by up to 4095 bytes:
    // with limit 256, a single read of up to 4096 bytes is kept whole.
    while (content.size() < limit) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            ok = false; // the process ended while we read
            break;
        }
        if (n == 0) {
            break;
        }
        content.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return ok;
}

bool ReadLink(const std::string& path, std::string& target)
{
    char buffer[4096];
    // readlink does not add a terminating NUL, and a target of 4096 bytes or more comes back cut
    // to 4096.
    const ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer);
    if (n < 0) {
        return false;
    }
    target.assign(buffer, static_cast<std::size_t>(n));
    return true;
}

// Reads the /proc folders with plain POSIX calls: this runs on the user-interface thread up to twice a second.
class ProcProcessList final : public ProcessList
{
public:
    explicit ProcProcessList(const QString& root)
        : m_root(root.toStdString())
    { }

    bool Scan(std::vector<std::string>& names) override
    {
        names.clear();
        DIR* folder = ::opendir(m_root.c_str());
        // If the root cannot be opened, the result is false and names is left empty.
        if (!folder) {
            return false;
        }
        std::string path;
        std::string cmdline;
        std::string exe;
        std::string comm;
        // A readdir error ends the loop the same way as the end of the folder.
        while (const dirent* entry = ::readdir(folder)) {
            if (!IsProcessFolder(entry->d_name)) {
                continue;
            }
            path.assign(m_root).append("/").append(entry->d_name).append("/");
            // stem is the length of "root/pid/", so each file name can replace the previous one by
            // resizing back to it.
            const std::size_t stem = path.size();
            ProcessFiles files;
            // A field of files stays unset when its file cannot be read, and ProcessNames tells
            // the cases apart by that.
            if (ReadFile(path.append("cmdline"), cmdline, CmdlineReadLimit)) {
                files.cmdline = &cmdline;
            }
            path.resize(stem);
            if (ReadLink(path.append("exe"), exe)) {
                files.exeLink = &exe;
            }
            path.resize(stem);
            // comm matters only as a fallback: ProcessNames ignores it when cmdline or exe is
            // present.
            if (!files.cmdline && !files.exeLink && ReadFile(path.append("comm"), comm, 256)) {
                files.comm = &comm;
            }
            // files points into the reused buffers, which stay valid only until the next process,
            // so the returned names are moved out now.
            for (std::string& name : ProcessNames(files)) {
                names.push_back(std::move(name));
            }
        }
        ::closedir(folder);
        return true;
    }

private:
    std::string m_root;
};

} // namespace

std::unique_ptr<ProcessList> CreateProcessList(const QString& root)
{
    return std::make_unique<ProcProcessList>(root);
}
