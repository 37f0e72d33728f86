// Only the captions of groups of fields are bold. Over every dialog declaro
// opens (the demo's return and the one filled to the caps), a label drawn
// bold is a caption the inventory places over the fields of its group; any
// other label, one alone on its row included (a question over its options,
// the second line of a caption, a count of an import), keeps the usual
// weight.
#include "caption_inventory.h"
#include "demo_return.h"
#include "demo_windows.h"
#include "maximal_return.h"

#include <QLabel>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace kvr::test {
namespace {

// A caption as the inventory compares it: the accelerator's "&" dropped,
// blanks simplified.
QString plainCaption(QString text) {
    return text.remove(u'&').simplified();
}

// The captions the inventory places over their fields, by window.
std::map<QString, std::set<QString>> groupCaptions() {
    std::map<QString, std::set<QString>> over;
    for (const std::vector<CaptionRow>* table :
         {&assistantCaptions(), &entryCaptions(), &recordCaptions(), &importCaptions()}) {
        for (const CaptionRow& row : *table) {
            if (row.place == CaptionPlace::Over) {
                over[QString::fromLatin1(row.window)].insert(
                    plainCaption(QString::fromUtf8(row.caption)));
            }
        }
    }
    return over;
}

class GroupCaptions : public DemoWindows {};

TEST_F(GroupCaptions, OnlyTheCaptionsOfGroupsAreBold) {
    const std::map<QString, std::set<QString>> over = groupCaptions();
    session.exchange.gsCodCuenta = QStringLiteral("104");
    for (const auto& [ruc, razon] :
         {std::pair{host::kDemoRuc, kDemoRazon}, std::pair{kMaximalRuc, kMaximalRazon}}) {
        EXPECT_TRUE(visitEveryDialog(
            ruc, razon, [&over](QWidget& window, const QString& dialog, const QString& name) {
                const auto groups = over.find(dialog);
                for (const QLabel* label : window.findChildren<QLabel*>()) {
                    if (label->window() != &window || !label->isVisibleTo(&window) ||
                        !label->font().bold()) {
                        continue;
                    }
                    const QString caption = plainCaption(label->text());
                    EXPECT_TRUE(groups != over.end() && groups->second.count(caption))
                        << name.toStdString() << ": \"" << label->text().toStdString()
                        << "\" is bold and heads no group";
                }
            }));
    }
}

} // namespace
} // namespace kvr::test
