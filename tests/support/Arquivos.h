#pragma once

// The file chores of the tests: a file's bytes read or written whole, a folder's files listed or copied.
#include <QByteArray>
#include <QString>
#include <QStringList>

// The file's bytes; pSeAusente when it cannot be read.
QByteArray LeArquivo(const QString& pArquivo, const QByteArray& pSeAusente = {});
// pBytes as the whole file (made or emptied first); false when not all were written.
bool GravaArquivo(const QString& pArquivo, const QByteArray& pBytes);
// The files below pPasta (hidden ones too), as paths relative to it, sorted without regard to case.
QStringList ArquivosDaPasta(const QString& pPasta);
// pOrigem's files and folders copied into pDestino (made if missing).
bool CopiaPasta(const QString& pOrigem, const QString& pDestino);
