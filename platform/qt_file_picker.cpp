/*
 * Provides the process-wide file picker and the Qt-drawn open dialog behind it. openFile() builds
 * a window-modal dialog over the active window, opens it without blocking, suspends until it
 * finishes, and returns the first selected path or nothing.
 */
#include "platform/qt_file_picker.h"

#include <QApplication>
#include <QFileDialog>
#include <QPointer>
#include <qcoro/qcorosignal.h>

namespace yorbi::platform {

namespace {
FilePicker *installed = nullptr;
}

FilePicker &FilePicker::instance()
{
    // The Qt picker is built on the first call even when a test picker is installed.
    static QtFilePicker qtPicker;
    return installed ? *installed : qtPicker;
}

void FilePicker::setInstanceForTesting(FilePicker *picker)
{
    installed = picker;
}

QStringList QtFilePicker::nameFilters(const QList<FileTypeGroup> &groups)
{
    QStringList filters;
    for (const FileTypeGroup &group : groups) {
        QStringList patterns;
        for (const QString &extension : group.extensions)
            patterns.append(QStringLiteral("*.") + extension);
        // For example, label "Images" with extensions png and jpg gives "Images (*.png *.jpg)".
        filters.append(group.label + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
    }
    return filters;
}

QCoro::Task<std::optional<QString>> QtFilePicker::openFile(QList<FileTypeGroup> groups, QString confirmButtonText)
{
    QPointer<QFileDialog> dialog = new QFileDialog(QApplication::activeWindow());
    // Auto-delete is off so the dialog still exists after finished, when its selection is read;
    // deleteLater() below frees it.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setNameFilters(nameFilters(groups));
    if (!confirmButtonText.isEmpty())
        dialog->setLabelText(QFileDialog::Accept, confirmButtonText);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();

    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    // The QPointer is null when the dialog was destroyed while waiting, for example with its
    // parent window; nothing is chosen then.
    if (!dialog)
        co_return std::nullopt;
    std::optional<QString> chosen;
    // A rejected dialog or an empty selection gives nothing.
    if (result == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
        chosen = dialog->selectedFiles().constFirst();
    dialog->deleteLater();
    co_return chosen;
}

} // namespace yorbi::platform
