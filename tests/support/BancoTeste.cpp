/*
 * Builds Firebird test databases through the client's OO API: Cria creates the file from a DPB and
 * runs each statement in its own committed transaction, after Codifica turns the text into the
 * connection character set's bytes; TabelaFiliais produces the statement list that Cria takes for
 * table Filiais.
 */
#include "support/BancoTeste.h"

#include "config/ClienteFirebird.h"

#include <firebird/Interface.h>
#include <stdexcept>

using namespace Firebird;

namespace BancoTeste {

namespace {

QByteArray Codifica(const QString& pTexto, const QString& pCharset)
{
    // UTF8, in any case, means the text's UTF-8; every other character set is encoded one byte per
    // character below.
    if (pCharset.compare(QStringLiteral("UTF8"), Qt::CaseInsensitive) == 0)
        return pTexto.toUtf8();
    QByteArray xBytes;
    for (const QChar xChar : pTexto) {
        const char16_t xCodigo = xChar.unicode();
        // Code point 0x20AC becomes byte 0x80, others below 0x100 keep their value (é, 0xE9, is
        // byte 0xE9), and anything higher throws.
        if (xCodigo == 0x20AC)
            xBytes.append('\x80');
        else if (xCodigo < 0x100)
            xBytes.append(static_cast<char>(xCodigo));
        else
            throw std::runtime_error("test text outside WIN1252");
    }
    return xBytes;
}

} // namespace

void Cria(const QString& pCaminho, const QString& pCharsetBanco, const QStringList& pComandos,
          const QString& pUsuario, const QString& pSenha, const QString& pCharsetConexao)
{
    IMaster* xMaster = ClienteFirebird::Master();
    IStatus* xStatusBruto = xMaster->getStatus();
    ThrowStatusWrapper xStatus(xStatusBruto);
    IProvider* xProvedor = xMaster->getDispatcher();
    IXpbBuilder* xDpb = nullptr;
    IAttachment* xAnexo = nullptr;
    try {
        xDpb = xMaster->getUtilInterface()->getXpbBuilder(&xStatus, IXpbBuilder::DPB, nullptr, 0);
        // Marks the file name as UTF-8, matching the pCaminho.toUtf8() passed to createDatabase.
        xDpb->insertTag(&xStatus, isc_dpb_utf8_filename);
        xDpb->insertString(&xStatus, isc_dpb_user_name, pUsuario.toUtf8().constData());
        xDpb->insertString(&xStatus, isc_dpb_password, pSenha.toUtf8().constData());
        xDpb->insertString(&xStatus, isc_dpb_lc_ctype, pCharsetConexao.toUtf8().constData());
        xDpb->insertString(&xStatus, isc_dpb_set_db_charset, pCharsetBanco.toUtf8().constData());
        xDpb->insertInt(&xStatus, isc_dpb_sql_dialect, 3);
        xAnexo = xProvedor->createDatabase(&xStatus, pCaminho.toUtf8().constData(),
                                           xDpb->getBufferLength(&xStatus), xDpb->getBuffer(&xStatus));
        for (const QString& xComando : pComandos) {
            ITransaction* xTransacao = xAnexo->startTransaction(&xStatus, 0, nullptr);
            // Dialect 3 matches isc_dpb_sql_dialect above; the zero length has the engine read the
            // statement text up to its terminating zero.
            xAnexo->execute(&xStatus, xTransacao, 0, Codifica(xComando, pCharsetConexao).constData(), 3,
                            nullptr, nullptr, nullptr, nullptr);
            xTransacao->commit(&xStatus);
        }
        xAnexo->detach(&xStatus);
        xAnexo = nullptr;
    } catch (const FbException& xErro) {
        // The client's message is formatted into a 2048-byte buffer first, then every object taken
        // here is released, and the text leaves as std::runtime_error.
        char xTexto[2048];
        xMaster->getUtilInterface()->formatStatus(xTexto, sizeof xTexto, xErro.getStatus());
        if (xAnexo)
            xAnexo->release();
        if (xDpb)
            xDpb->dispose();
        xProvedor->release();
        xStatusBruto->dispose();
        throw std::runtime_error(xTexto);
    }
    // Success path: the builder, provider and status are released here, the attachment already
    // detached.
    xDpb->dispose();
    xProvedor->release();
    xStatusBruto->dispose();
}

QStringList TabelaFiliais(const QList<TLinha>& pLinhas, const QString& pTipoCodigo, const QString& pTipoNome)
{
    QStringList xComandos{QStringLiteral("CREATE TABLE Filiais (CodEmpresa %1 NOT NULL PRIMARY KEY, "
                                         "NomeEmpresa %2, Estado CHAR(2), CGC VARCHAR(18))")
                              .arg(pTipoCodigo, pTipoNome)};
    const auto xLiteral = [](const QString& pValor) {
        // A null QString becomes SQL NULL, while an empty non-null one becomes ''; apostrophes are
        // doubled, so O'Neil is written 'O''Neil'.
        return pValor.isNull()
                   ? QStringLiteral("NULL")
                   : u'\'' + QString(pValor).replace(QStringLiteral("'"), QStringLiteral("''")) + u'\'';
    };
    for (const TLinha& xLinha : pLinhas) {
        xComandos.append(QStringLiteral("INSERT INTO Filiais (CodEmpresa, NomeEmpresa, Estado, CGC) "
                                        "VALUES (%1, %2, %3, %4)")
                             .arg(xLiteral(xLinha.Codigo), xLiteral(xLinha.Nome), xLiteral(xLinha.Estado),
                                  xLiteral(xLinha.Cgc)));
    }
    return xComandos;
}

} // namespace BancoTeste
