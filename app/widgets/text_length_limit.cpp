#include "widgets/text_length_limit.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

namespace {

// Where the last change put its text; empty when it only took text away.
struct Added {
    int from = 0;
    int to = 0;
};

}  // namespace

void TextLengthLimit::apply(QPlainTextEdit* field, int maxChars)
{
    QTextDocument* document = field->document();
    // The cut waits until the document has finished the change that went too far.
    auto added = std::make_shared<Added>();
    QObject::connect(document, &QTextDocument::contentsChange, field,
                     [added](int position, int, int count) {
                         *added = {position, position + qMax(0, count)};
                     });
    QObject::connect(document, &QTextDocument::contentsChanged, field, [document, maxChars, added] {
        // The count holds the last paragraph's end, which is not text.
        const int length = document->characterCount() - 1;
        const int to = qMin(added->to, length);
        const int from = qMax(added->from, to - (length - maxChars));
        *added = {};
        if (length <= maxChars || from >= to) {
            return;
        }
        // Only what this change added is cut, from its end.
        QTextCursor cut(document);
        cut.setPosition(from);
        cut.setPosition(to, QTextCursor::KeepAnchor);
        cut.removeSelectedText();
    });
}
