/*
 * Registers the font files found in fixed system folders with Qt's font database, at most once per
 * process. Each folder is paired with a file-name pattern, and a folder that does not exist yields
 * no files. textFamily then picks the text family from the result. It calls load itself, so it
 * works without an explicit load first.
 */
#include "yorbi_ui/app_fonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>

namespace yorbi {

namespace {

// One folder and the file-name glob of the files to register from it.
struct FontFolder
{
    const char *folder;
    const char *pattern;
};

// Where fonts-roboto, fonts-material-design-icons-iconfont, fonts-font-awesome and
// fonts-noto-color-emoji install their files.
constexpr FontFolder installedFonts[] = {
    {"/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF", "Roboto-*.ttf"},
    {"/usr/share/fonts/truetype/roboto/hinted", "Roboto-*.ttf"},
    {"/usr/share/fonts/truetype/material-design-icons-iconfont", "MaterialIcons-Regular.ttf"},
    {"/usr/share/fonts/opentype/font-awesome", "FontAwesome.otf"},
    {"/usr/share/fonts/truetype/font-awesome", "fontawesome-webfont.ttf"},
    {"/usr/share/fonts/truetype/noto", "NotoColorEmoji.ttf"},
};

// Set when any registered file declares the Roboto family.
bool robotoLoaded = false;

} // namespace

void AppFonts::load()
{
    static bool loaded = false;
    if (loaded)
        return;
    // Marked as loaded before the scan, so a failed or partial scan is not repeated.
    loaded = true;
    for (const FontFolder &fonts : installedFonts) {
        const QDir folder(QString::fromLatin1(fonts.folder));
        for (const QString &file : folder.entryList({QString::fromLatin1(fonts.pattern)}, QDir::Files)) {
            const int id = QFontDatabase::addApplicationFont(folder.filePath(file));
            // A negative id means Qt could not read the file, and it is skipped.
            if (id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(QStringLiteral("Roboto")))
                robotoLoaded = true;
        }
    }
}

QString AppFonts::textFamily()
{
    load();
    // A Roboto that the system already knows also counts, even if no file was registered here.
    return robotoLoaded || QFontDatabase::families().contains(QStringLiteral("Roboto")) ? QStringLiteral("Roboto")
                                                                                          : QGuiApplication::font().family();
}

} // namespace yorbi
