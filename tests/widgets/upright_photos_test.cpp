// A phone photo taken sideways is stored lying down with an EXIF orientation: every view that
// shows a photo shows it upright (the documents' photos are tested in operations/).
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "models/cash_entry.h"
#include "models/employee.h"
#include "screens/cash/cash_entry_dialog.h"
#include "screens/tools/tool_files_model.h"
#include "support/oriented_photo.h"
#include "support/ui_test_environment.h"
#include "widgets/person_avatar.h"

namespace {

struct View {
    const char* label;
    std::function<QImage(const QString& photo)> draw;
};

void PrintTo(const View& view, std::ostream* out)
{
    *out << view.label;
}

const View kViews[] = {
    // The person's photo in the directory, the detail sheet, the overview and the editor.
    {"personPhoto",
     [](const QString& photo) {
         Employee person(QStringLiteral("Ali Veli"), QStringLiteral("calisan"));
         person.photoPath = photo;
         return PersonAvatar::pixmap(person, 40).toImage();
     }},
    {"photoToPdfCard",
     [](const QString& photo) {
         ToolFilesModel model;
         model.append({PickedFile(photo)});
         const QModelIndex first = model.index(0, 0);
         // Read off the window's thread the first time the card asks.
         const auto thumbnail = [&] {
             return model.data(first, ToolFilesModel::ThumbnailRole).value<QImage>();
         };
         thumbnail();
         QTest::qWaitFor([&] { return !thumbnail().isNull(); });
         return thumbnail();
     }},
    {"cashReceiptInTheEntryDialog",
     [](const QString& photo) {
         CashEntry entry(1, 250, false, QStringLiteral("Yakıt"));
         entry.photoPath = photo;
         CashEntryDialog dialog(entry, false, {}, {});
         const auto* thumbnail = dialog.findChild<QPushButton*>(QStringLiteral("entryThumbnail"));
         return thumbnail ? thumbnail->icon().pixmap(thumbnail->iconSize()).toImage() : QImage();
     }},
};

class UprightPhotoViews : public UiTestEnvironment, public ::testing::WithParamInterface<View> {};

TEST_P(UprightPhotoViews, ASidewaysPhoneShotIsShownUpright)
{
    const QString photo =
        OrientedPhoto::save(QDir(homeDir()).filePath(QStringLiteral("telefon.jpg")));
    const QImage shown = GetParam().draw(photo);
    ASSERT_FALSE(shown.isNull());
    EXPECT_TRUE(OrientedPhoto::drawnUpright(shown)) << OrientedPhoto::describe(shown).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Views, UprightPhotoViews, ::testing::ValuesIn(kViews),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
