#pragma once

#include <QPixmap>
#include <QString>

class Employee;

// The round picture of a person: the photo when its file exists, else the initials in white
// on the person's colour.
class PersonAvatar {
public:
    static QPixmap pixmap(const Employee& person, int radius, qreal dpr = 1.0);
    // "?" for a blank name, one letter for one word, first and last word's letters otherwise,
    // in Turkish capitals; a letter is the whole first one drawn, composed ("S" + U+0327 is
    // "Ş"). Every badge of a person says these, whatever list it stands in.
    static QString initials(const QString& fullName);
};
