#pragma once

#include "platform/file_picker.h"

namespace yorbi::platform {

// The file-open dialog drawn by Qt itself (not the desktop's), modal to the active window,
// awaited without a nested event loop.
class QtFilePicker final : public FilePicker
{
public:
    QCoro::Task<std::optional<QString>> openFile(QList<FileTypeGroup> groups, QString confirmButtonText) override;

    // "Label (*.ext1 *.ext2)" for each group.
    static QStringList nameFilters(const QList<FileTypeGroup> &groups);
};

} // namespace yorbi::platform
