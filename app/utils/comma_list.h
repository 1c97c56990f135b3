#pragma once

#include <QString>
#include <QStringList>

// The pieces of a typed list between commas, trimmed, empty ones left out; order, case and
// repeats kept ("Ali , , Veli,Ali" → Ali, Veli, Ali). A person's other names, a document
// kind's keywords.
QStringList splitCommaList(const QString& text);
