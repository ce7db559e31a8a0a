/*
 * Supplies the question asked before a log-in takes this phone over from another account, and the
 * refusal that stands for the user's no; signInTakingOver uses both.
 */
#include "yorbi_account/ui/widgets/take_over_dialog.h"

#include "yorbi_ui/yorbi_dialogs.h"

namespace yorbi {

namespace {
constexpr char32_t phoneLockGlyph = 0xE0DC;
}

QCoro::Task<bool> askToTakeOver(QWidget *context)
{
    YorbiConfirmOptions options;
    options.words = QStringLiteral("Continue logging in and register this phone to the account you are logging in to? "
                                   "The other account is logged out on this phone; it can log in again on another one.");
    options.icon = YorbiGlyph::material(phoneLockGlyph);
    return yorbiConfirm(context, QStringLiteral("Continue logging in"), QStringLiteral("This phone is registered to another account"),
                        std::move(options));
}

ApiException takeOverDeclined()
{
    // A refused ApiException with status 409, made locally so the page shows a declined take-over
    // the way it shows any service refusal.
    return ApiException(ApiError::refused, QStringLiteral("Not logged in: this phone is still registered to the other account."), 409);
}

} // namespace yorbi
