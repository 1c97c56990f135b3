#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The firm's identity that heads every PDF: four texts in the preference store and the logo
// as a file in the program folder. Every field is optional.
class CompanyInfo {
public:
    QString name;
    // The logo file's bytes as stored; absent when there is no logo file.
    std::optional<QByteArray> logoBytes;
    QString address;
    QString phone;
    QString taxId;

    // The non-empty ones of address, phone and tax number joined by "  ·  ".
    QString subtitle() const;
    // Whether there is nothing at all to show.
    bool isEmpty() const;

    // The stored texts and the logo, read anew on every call.
    static CompanyInfo load();
    // The stored texts alone, without the logo: they read even when the logo file does not.
    static CompanyInfo loadTexts();
    // The bytes of the logo file at `path`; none when there is no such file.
    static std::optional<QByteArray> readLogo(const QString& path);
    static QString getName();
    static QString getTaxId();

    // Each stores the trimmed text; an empty text is stored as empty.
    static void setName(const QString& text);
    static void setAddress(const QString& text);
    static void setPhone(const QString& text);
    static void setTaxId(const QString& text);

    // Copies the file at `path` byte for byte onto the logo file, replacing an earlier one.
    // Throws AppError when the file cannot be read or written.
    static void setLogo(const QString& path);
    // Deletes the logo file when there is one.
    static void clearLogo();

    // The subtitle rule on any three texts; blank ones are left out.
    static QString joinSubtitle(const QString& address, const QString& phone, const QString& taxId);

    static constexpr const char* kLogoFileName = "company_logo.png";
    // Where the logo file is kept (in the program folder).
    static QString logoFile();
};
