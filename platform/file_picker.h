#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <optional>

namespace yorbi::platform {

// One entry of a file dialog's type list.
struct FileTypeGroup
{
    QString label;
    QStringList mimeTypes;
    QStringList uniformTypeIdentifiers; // kept for platforms that filter by them
    QStringList extensions;             // without the dot
};

// The platform's file-open dialog.
class FilePicker
{
public:
    virtual ~FilePicker() = default;

    // The dialog of this process: a Qt file dialog unless a test installed another.
    static FilePicker &instance();
    static void setInstanceForTesting(FilePicker *picker);

    // Asks for one existing file; the chosen path, or nothing when the user cancelled.
    virtual QCoro::Task<std::optional<QString>> openFile(QList<FileTypeGroup> groups, QString confirmButtonText) = 0;
};

} // namespace yorbi::platform
