/*
 * Wraps the core replacing file so that every failure becomes a CFileException naming the target
 * the user chose. Each step checks the error state right after it runs. ReplaceFileWith chains the
 * constructor, one write and the commit to replace a file's whole content.
 */
#include "document/ReplaceFile.h"

#include "platform/File.h"
#include "platform/MessageBox.h"

CReplacingFile::CReplacingFile(std::string target, const ReplaceRules& rules)
    : m_target(std::move(target)), m_file(m_target, rules) {
    ThrowOnError();
}

void CReplacingFile::ThrowOnError() const {
    if (m_file.Error() != 0)
        throw CFileException(m_file.Failure(), m_target);
}

void CReplacingFile::Write(const void* bytes, std::size_t count) {
    m_file.Write(bytes, count);
    ThrowOnError();
}

void CReplacingFile::Commit() {
    m_file.Commit();
    ThrowOnError();
    // Reached only after a successful commit, so this warning comes without any exception.
    if (m_file.MayNotBeOnDisk())
        platform::ReportMayNotBeOnDisk(m_target);
}

void ReplaceFileWith(const std::string& path, const std::string& bytes, const ReplaceRules& rules) {
    CReplacingFile file(path, rules);
    file.Write(bytes.data(), bytes.size());
    file.Commit();
}
