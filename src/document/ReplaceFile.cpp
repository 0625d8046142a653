#include "document/ReplaceFile.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace {

// ".<name>.<process>.part" in the target's folder.
std::string TemporaryBeside(const std::string& target) {
    const std::size_t slash = target.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    return target.substr(0, nameStart) + "." + target.substr(nameStart) + "." +
           std::to_string(::getpid()) + ".part";
}

} // namespace

CReplacingFile::CReplacingFile(std::string target)
    : m_target(std::move(target)), m_temporary(TemporaryBeside(m_target)) {
    CFileException::Cause cause = CFileException::none;
    if (!m_file.Open(m_temporary, CFile::modeCreate | CFile::modeWrite, &cause))
        throw CFileException(cause, m_target);
}

CReplacingFile::~CReplacingFile() {
    if (!m_committed) {
        m_file.Close();
        std::remove(m_temporary.c_str());
    }
}

void CReplacingFile::Write(const void* bytes, std::size_t count) {
    try {
        m_file.Write(bytes, count);
    } catch (const CFileException& e) {
        throw CFileException(e.m_cause, m_target, e.m_lOsError);
    }
}

void CReplacingFile::Commit() {
    m_file.Close();
    if (std::rename(m_temporary.c_str(), m_target.c_str()) != 0)
        throw CFileException(CFileException::accessDenied, m_target, errno);
    m_committed = true;
}

void ReplaceFileWith(const std::string& path, const std::string& bytes) {
    CReplacingFile file(path);
    file.Write(bytes.data(), bytes.size());
    file.Commit();
}
