/*
 * Opens a menu sheet for one phone number with a Call item and a Text item, and finishes when the
 * sheet closes. The sheet's title is the given name or, without one, the number in display form.
 * The subtitle carries the number only when a name takes the title.
 */
#include "yorbi_device_contacts/phone_number_menu.h"

#include "yorbi_device_contacts/contact_host.h"

#include "yorbi_device/services/phone_display.h"
#include "yorbi_ui/theme.h"
#include "yorbi_ui/yorbi_menu_sheet.h"

#include <QPointer>
#include <QWidget>

namespace yorbi {

namespace {
// Code point handed to YorbiGlyph::material for the Text item's icon.
constexpr char32_t smsGlyph = 0xE625;
} // namespace

QCoro::Task<> showPhoneNumberMenu(QWidget *context, QString number, std::optional<QString> name)
{
    // The Text action keeps a guarded pointer to the context, because the widget may be gone by
    // the time the item is tapped.
    const QPointer<QWidget> screen(context);
    const ColorScheme &scheme = AppTheme::current().scheme();
    YorbiMenuSheetOptions options;
    options.parts.title = name.value_or(displayPhone(number));
    options.parts.subtitle = name ? displayPhone(number) : QString();

    YorbiMenuItem call;
    call.icon = YorbiGlyph::material(MaterialGlyph::call);
    call.colour = scheme.primary;
    call.title = QStringLiteral("Call");
    call.value = QStringLiteral("call");
    call.onTap = [number] { YorbiDeviceContacts::dial(number); };

    YorbiMenuItem text;
    text.icon = YorbiGlyph::material(smsGlyph);
    text.colour = scheme.primary;
    text.title = QStringLiteral("Text");
    text.value = QStringLiteral("text");
    text.onTap = [screen, number] { YorbiDeviceContacts::textTo(screen, number); };

    options.parts.items = {call, text};
    // The coroutine is suspended here until the sheet is dismissed.
    co_await showYorbiMenuSheet(context, std::move(options));
}

} // namespace yorbi
