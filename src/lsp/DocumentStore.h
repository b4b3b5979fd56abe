#pragma once
// The documents the client has open, as the client holds them (didOpen, didChange, didSave,
// didClose): their text, line by line, and whether it differs from the file on disk.
// Positions are the protocol's: 0-based line and UTF-16 character, which QString indexes.
#include "lsp/JsonRpc.h"

#include <QHash>
#include <QJsonArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace lsp {

struct TextPosition {
    int line = 0;
    int character = 0;
};

class TextDocument {
public:
    TextDocument() = default;
    TextDocument(QString path, const QString& text, int version);

    const QString& path() const { return m_path; }
    int version() const { return m_version; }
    QString text() const { return m_lines.join(QLatin1Char('\n')); }
    const QStringList& lines() const { return m_lines; }
    bool unsaved() const { return m_unsaved; }

    // The position's line, when the position lies in the document (a character up to the line's
    // end); otherwise the error for the reply.
    std::optional<RequestError> check(const TextPosition& position) const;
    // The identifier touching the position ("" when none).
    QString wordAt(const TextPosition& position) const;

    // One content change of didChange: the whole text, or a range replaced by new text. A range
    // past the end is taken back to the end, as the protocol asks.
    void apply(const QJsonObject& change);
    void setVersion(int version) { m_version = version; }
    void markSaved() { m_unsaved = false; }

private:
    qsizetype offsetOf(const QJsonValue& position, const QString& text) const;

    QString m_path;
    QStringList m_lines; // without line ends
    int m_version = 0;
    bool m_unsaved = false;
};

class DocumentStore {
public:
    void open(const QString& uri, const QString& text, int version);
    // False when the document is not open.
    bool change(const QString& uri, const QJsonArray& changes, int version);
    void saved(const QString& uri);
    void close(const QString& uri);

    const TextDocument* find(const QString& uri) const;
    // Paths of the open documents with changes not yet saved.
    QStringList unsavedFiles() const;

private:
    QHash<QString, TextDocument> m_documents; // by URI
};

// "file:///a/b.pas" <-> "/a/b.pas"; empty for a URI of another scheme.
QString pathFromUri(const QString& uri);
QString uriFromPath(const QString& path);

// Reads a position object {line, character}; nothing when it is not one.
std::optional<TextPosition> readPosition(const QJsonValue& value);

} // namespace lsp
