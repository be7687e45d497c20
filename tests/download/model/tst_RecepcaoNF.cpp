/*
 * Qt Test suite for how `TNota`, `TRecepcaoNFAPIResponse` and `TErrorResponse` are read from JSON
 * by `FromJsonString` and written back by `ToJsonString`, and for how notes handed over by
 * `MoveContentTo` keep their XML. The helpers in the anonymous namespace build pages whose XML is
 * known from the page and note numbers (`PaginaDe`, `XmlDe`, `JsonDe`) and later check the notes
 * against a fresh copy (`NotasIntactas`). `Falha` turns an `EConvertError` into its message, so a
 * test can tell a document rejected as a whole (`MSG_OBJETO`) from a conversion failure that names
 * a key. Most bodies first set a key to an earlier value and then write the row's value into the
 * same key, to show which of the two the reader keeps. The last tests read, keep and release pages
 * across threads, sized from `TMemoriaPagina::BUFFERS_NA_RESERVA`.
 */
#include "download/model/ModelMemoriaPagina.h"
#include "download/model/ModelRecepcaoNF.h"
#include "util/Exception.h"

#include <QtTest>
#include <mutex>
#include <thread>

namespace {

// The exact text expected whenever a document fails as a whole: not JSON, not an object, or
// followed by more content. Tests compare with equality, so this must match what the reader raises
// character for character.
const QString MSG_OBJETO = QStringLiteral("The input value is not a valid Object");

// The message FromJsonString raised, or a null text when it read.
template <class TClasse>
QString Falha(const QByteArray& pJson)
{
    // Only `EConvertError` is caught; any other exception leaves the test and fails it. The `{}`
    // returned when nothing was raised is a null `QString`, which is why callers test `isNull`
    // rather than `isEmpty`.
    try {
        TClasse::FromJsonString(pJson);
    } catch (const EConvertError& e) {
        return e.Message();
    }
    return {};
}

// Wraps the members in braces so a row can give bare `"key":value` pairs, several joined with
// commas, and get back the note read from them.
std::unique_ptr<TNota> Nota(const QByteArray& pMembros)
{
    return TNota::FromJsonString("{" + pMembros + "}");
}

// The XML of note pNota of page pPagina, about pTamanho bytes, with escapes in the JSON.
QByteArray XmlDe(int pPagina, int pNota, int pTamanho)
{
    // The text depends on both numbers, so every note of every page differs. For example, page 7,
    // note 2 repeats items numbered 7002, and its cancellation XML, built with page -7, repeats
    // -6998. The quote inside each item forces `JsonDe` to escape and the reader to decode, and
    // the loop stops at the first size at or above `pTamanho`, before the closing tag.
    QByteArray x = "<nota p=\"" + QByteArray::number(pPagina) + "\" n=\"" + QByteArray::number(pNota) + "\">";
    while (x.size() < pTamanho)
        x += "<item>Peça \"" + QByteArray::number(pPagina * 1000 + pNota) + "\"</item>\n";
    return x + "</nota>";
}

QByteArray JsonDe(const QByteArray& pTexto)
{
    QByteArray x = pTexto;
    // Backslashes are doubled first. If quotes or newlines were escaped first, the backslashes
    // just added would be doubled again and the quote would end the JSON string early.
    return x.replace('\\', "\\\\").replace('"', "\\\"").replace('\n', "\\n");
}

QByteArray PaginaDe(int pPagina, int pNotas, int pTamanho)
{
    // Each note gets `numNF` i, an XML from `XmlDe` at `pTamanho`, and a cancellation XML from the
    // negated page at a quarter of that size (2000 gives at least 500 bytes). `totalPages` is
    // written as 1 whatever the count.
    QByteArray x = "{\"content\":[";
    for (int i = 0; i < pNotas; ++i)
        x += QByteArray(i ? "," : "") + "{\"numNF\":\"" + QByteArray::number(i) + "\",\"xml\":\"" +
             JsonDe(XmlDe(pPagina, i, pTamanho)) + "\",\"xmlCancelamento\":\"" +
             JsonDe(XmlDe(-pPagina, i, pTamanho / 4)) + "\"}";
    return x + "],\"totalPages\":1,\"totalElements\":" + QByteArray::number(pNotas) + "}";
}

// The notes of page pPagina hold exactly what PaginaDe put there, each XML ended by a '\0'.
bool NotasIntactas(const TListaNotas& pNotas, int pPagina, int pTamanho)
{
    // Regenerates each expected XML and returns false at the first note that differs; an empty
    // list passes. The quarter size uses integer division, so 100 gives 25, the size
    // `alteracaoDeUmaNota` compares with.
    for (int i = 0; i < int(pNotas.size()); ++i) {
        const TNota& xNota = pNotas[size_t(i)];
        // The byte at index size is read through `constData`, so a note whose XML is not
        // terminated right after its own bytes fails even when its content compares equal.
        if (xNota.Xml != XmlDe(pPagina, i, pTamanho) || xNota.XmlCancelamento != XmlDe(-pPagina, i, pTamanho / 4) ||
            xNota.Xml.constData()[xNota.Xml.size()] != '\0')
            return false;
    }
    return true;
}

QDateTime Utc(int pAno, int pMes, int pDia, int pHora, int pMinuto, int pSegundo, int pMs = 0)
{
    // Expected date-times are built in UTC because the reader is expected to convert every offset
    // to UTC. `pMs` defaults to 0 for whole seconds.
    return QDateTime(QDate(pAno, pMes, pDia), QTime(pHora, pMinuto, pSegundo, pMs), Qt::UTC);
}

} // namespace

// The notes service's bodies read from JSON and written back: the conversion of each kind of value,
// the mapping of keys onto fields, what is not a JSON object, and the handing over of a page's notes.
class TstModelRecepcaoNF : public QObject
{
    Q_OBJECT

private slots:
    void valoresIniciais()
    {
        // A default-constructed note and one read from `{}` go through the same checks, so an
        // empty object must leave every field at its constructor value.
        const TNota xNova;
        auto xNota = TNota::FromJsonString(QByteArray("{}"));
        const TNota* xNotas[] = {&xNova, xNota.get()};
        for (const TNota* x : xNotas) {
            QCOMPARE(x->Id, 0);
            QVERIFY(x->Cnpj.isEmpty() && x->TipoAmbiente.isEmpty() && x->TipoNFe.isEmpty());
            QVERIFY(x->CodEmpresa.isEmpty() && x->NumNF.isEmpty() && x->Serie.isEmpty());
            QVERIFY(x->NumeroNFSe.isEmpty() && x->Chave.isEmpty());
            QVERIFY(x->Xml.isEmpty() && x->XmlCancelamento.isEmpty());
            QVERIFY(x->DataEmissao.isNull() && x->DataSincronizacao.isNull());
            QVERIFY(!x->Cancelada && !x->GerouCobranca);
        }
        // The page and the error body follow the same rule: nothing read means zeros, false, an
        // empty list and an empty text.
        auto xPagina = TRecepcaoNFAPIResponse::FromJsonString(QByteArray("{}"));
        QVERIFY(xPagina->Content.empty());
        QCOMPARE(xPagina->TotalPages, 0);
        QCOMPARE(xPagina->TotalElements, 0);
        QCOMPARE(xPagina->Size, 0);
        QCOMPARE(xPagina->Number, 0);
        QVERIFY(!xPagina->Empty && !xPagina->First && !xPagina->Last);
        QVERIFY(TErrorResponse::FromJsonString(QByteArray("{}"))->error.isEmpty());
    }

    // A whole page as the service sends it: every field of every note, in array order.
    void paginaCompleta()
    {
        // A body laid out with whitespace, null text values, escaped slashes and an unknown nested
        // `pageable` member, all of which must be accepted.
        const QByteArray xJson = "{\n"
"          \"content\": [\n"
"            {\"id\": 7, \"cnpj\": \"11.222.333/0001-81\", \"tipoAmbiente\": \"PRODUCAO\", \"tipoNFe\": \"NF_E\",\n"
"             \"codEmpresa\": \"001\", \"numNF\": \"000123\", \"serie\": \"1\",\n"
"             \"dataEmissao\": \"2024-03-05T10:20:30-03:00\", \"dataSincronizacao\": \"2024-03-05T14:00:00Z\",\n"
"             \"numeroNFSe\": null, \"chave\": \"35240311222333000181550010000001231000001230\",\n"
"             \"xml\": \"<?xml version=\\\"1.0\\\" encoding=\\\"UTF-8\\\"?>\\n<nfe><xNome>Comércio de Peças São João</xNome><url>http:\\/\\/x<\\/url></nfe>\",\n"
"             \"xmlCancelamento\": null, \"cancelada\": false, \"gerouCobranca\": true},\n"
"            {\"id\": 8, \"numNF\": \"000124\", \"serie\": \"2\", \"xml\": \"<b/>\", \"xmlCancelamento\": \"<canc/>\",\n"
"             \"cancelada\": true}\n"
"          ],\n"
"          \"totalPages\": 3, \"totalElements\": 250, \"size\": 100, \"empty\": false, \"first\": true,\n"
"          \"last\": false, \"number\": 0, \"pageable\": {\"sort\": {\"sorted\": true}, \"offset\": 0}\n"
"        }";
        // The `pageable` object names no field and must not disturb the page's own counters read
        // before and after it.
        auto xPagina = TRecepcaoNFAPIResponse::FromJsonString(xJson);
        QCOMPARE(xPagina->TotalPages, 3);
        QCOMPARE(xPagina->TotalElements, 250);
        QCOMPARE(xPagina->Size, 100);
        QVERIFY(!xPagina->Empty && xPagina->First && !xPagina->Last);
        QCOMPARE(xPagina->Number, 0);
        QCOMPARE(xPagina->Content.size(), size_t(2));
        const TNota& x1 = xPagina->Content[0];
        QCOMPARE(x1.Id, 7);
        QCOMPARE(x1.Cnpj, QStringLiteral("11.222.333/0001-81"));
        QCOMPARE(x1.TipoAmbiente, QStringLiteral("PRODUCAO"));
        QCOMPARE(x1.TipoNFe, QStringLiteral("NF_E"));
        QCOMPARE(x1.CodEmpresa, QStringLiteral("001"));
        QCOMPARE(x1.NumNF, QStringLiteral("000123"));
        QCOMPARE(x1.Serie, QStringLiteral("1"));
        // The -03:00 offset is added back, moving 10:20:30 local to 13:20:30 UTC.
        QCOMPARE(x1.DataEmissao, Utc(2024, 3, 5, 13, 20, 30));
        QCOMPARE(x1.DataSincronizacao, Utc(2024, 3, 5, 14, 0, 0));
        // A JSON null for a text field reads as empty.
        QVERIFY(x1.NumeroNFSe.isEmpty());
        QCOMPARE(x1.Chave, QStringLiteral("35240311222333000181550010000001231000001230"));
        // In the XML, `\n` becomes a newline, `\/` a slash and `\"` a quote, while the accented
        // letters stay as their UTF-8 bytes.
        QCOMPARE(x1.Xml, QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<nfe><xNome>Comércio de Peças "
                                    "São João</xNome><url>http://x</url></nfe>"));
        QVERIFY(x1.XmlCancelamento.isEmpty());
        QVERIFY(!x1.Cancelada && x1.GerouCobranca);
        const TNota& x2 = xPagina->Content[1];
        QCOMPARE(x2.Id, 8);
        QCOMPARE(x2.NumNF, QStringLiteral("000124"));
        QCOMPARE(x2.Serie, QStringLiteral("2"));
        // The second note gives only some keys; the rest keep their initial values, as the null
        // `DataEmissao` checked below shows.
        QCOMPARE(x2.Xml, QByteArray("<b/>"));
        QCOMPARE(x2.XmlCancelamento, QByteArray("<canc/>"));
        QVERIFY(x2.Cancelada && !x2.GerouCobranca);
        QVERIFY(x2.DataEmissao.isNull());
    }

    void paginaVazia()
    {
        // An explicit empty array together with `"empty":true`, as the service sends when there
        // are no notes.
        auto xPagina = TRecepcaoNFAPIResponse::FromJsonString(
            QByteArray(R"({"content":[],"totalPages":0,"totalElements":0,"empty":true})"));
        QVERIFY(xPagina->Content.empty());
        QCOMPARE(xPagina->TotalPages, 0);
        QCOMPARE(xPagina->TotalElements, 0);
        QVERIFY(xPagina->Empty);
    }

    void texto_data()
    {
        // Cases for the text fields: JSON strings are decoded, and numbers are kept in their
        // literal spelling. `"1.50"` stays `"1.50"` and `"-0"` stays `"-0"`, so the reader must
        // not pass numbers through a double. `null` and `""` both give an empty text.
        QTest::addColumn<QByteArray>("valor");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("texto") << QByteArray(R"("PRODUCAO")") << QStringLiteral("PRODUCAO");
        QTest::newRow("vazio") << QByteArray(R"("")") << QString();
        QTest::newRow("escapes") << QByteArray("\"a\\\"b\\\\c\\/d\\n\\t\\u00e9\\u0041\"") << QStringLiteral("a\"b\\c/d\n\téA");
        // A surrogate-pair escape must come out as one code point above the Basic Multilingual
        // Plane, not as two separate halves.
        QTest::newRow("par substituto") << QByteArray(R"("\ud83d\ude00")") << QStringLiteral("\U0001F600");
        QTest::newRow("utf-8") << QByteArray("\"S\xC3\xA3o Jo\xC3\xA3o\"") << QStringLiteral("São João");
        QTest::newRow("numero com casas") << QByteArray("1.50") << QStringLiteral("1.50");
        QTest::newRow("numero com expoente") << QByteArray("1E+05") << QStringLiteral("1E+05");
        QTest::newRow("menos zero") << QByteArray("-0") << QStringLiteral("-0");
        // Thirty digits, beyond any integer or double precision, still come back digit for digit.
        QTest::newRow("numero longo") << QByteArray("123456789012345678901234567890")
                                      << QStringLiteral("123456789012345678901234567890");
        QTest::newRow("null") << QByteArray("null") << QString();
    }
    void texto()
    {
        QFETCH(QByteArray, valor);
        QFETCH(QString, esperado);
        // The row's value goes into `serie` of a note.
        QCOMPARE(Nota("\"serie\":" + valor)->Serie, esperado);
        // null and a later value both replace an earlier one
        QCOMPARE(Nota("\"serie\":\"antes\",\"serie\":" + valor)->Serie, esperado);
        // The same table of cases must hold for the `error` field of the error body.
        QCOMPARE(TErrorResponse::FromJsonString("{\"error\":" + valor + "}")->error, esperado);
    }

    // The XML fields keep the bytes exactly (escapes decoded, nothing else touched).
    void bytes_data()
    {
        QTest::addColumn<QByteArray>("valor");
        QTest::addColumn<QByteArray>("esperado");
        QTest::newRow("xml") << QByteArray("\"<a b=\\\"1\\\">\\r\\n\\t<c>x<\\/c></a>\"")
                             << QByteArray("<a b=\"1\">\r\n\t<c>x</c></a>");
        QTest::newRow("acentos") << QByteArray("\"<x>Peças \\u00e7\xC3\xA3</x>\"") << QByteArray("<x>Peças çã</x>");
        // An escaped NUL is kept as a byte, so the expected array is built with an explicit length
        // of 3; a plain C string would stop at the NUL.
        QTest::newRow("nul escapado") << QByteArray(R"("a\u0000b")") << QByteArray("a\0b", 3);
        QTest::newRow("vazio") << QByteArray(R"("")") << QByteArray();
        QTest::newRow("numero") << QByteArray("12.50") << QByteArray("12.50");
        QTest::newRow("null") << QByteArray("null") << QByteArray();
    }
    void bytes()
    {
        QFETCH(QByteArray, valor);
        QFETCH(QByteArray, esperado);
        // `"antes"` is set first and then replaced. In the `null` row this shows that null clears
        // an earlier XML instead of being skipped.
        auto xNota = Nota("\"xml\":\"antes\",\"xml\":" + valor + ",\"xmlCancelamento\":" + valor);
        QCOMPARE(xNota->Xml, esperado);
        QCOMPARE(xNota->XmlCancelamento, esperado);
    }

    void xmlCancelamentoAusente()
    {
        // An absent key and an explicit null both leave `XmlCancelamento` empty.
        QVERIFY(Nota(R"("xml":"<a/>")")->XmlCancelamento.isEmpty());
        QVERIFY(Nota(R"("xml":"<a/>","xmlCancelamento":null)")->XmlCancelamento.isEmpty());
    }

    // A whole number spelled by a JSON number or string: optional "+" or "-", digits, nothing else.
    void inteiro_data()
    {
        // Each row expects a value, never an exception: overflow, fractions (even 12.0),
        // exponents, blanks, hexadecimal, two signs and full-width digits all read as 0. The valid
        // range is that of `int`.
        QTest::addColumn<QByteArray>("valor");
        QTest::addColumn<int>("esperado");
        QTest::newRow("numero") << QByteArray("12") << 12;
        QTest::newRow("texto") << QByteArray(R"("12")") << 12;
        QTest::newRow("negativo") << QByteArray("-12") << -12;
        QTest::newRow("texto negativo") << QByteArray(R"("-12")") << -12;
        QTest::newRow("texto com mais") << QByteArray(R"("+12")") << 12;
        QTest::newRow("zeros a esquerda") << QByteArray(R"("007")") << 7;
        QTest::newRow("menos zero") << QByteArray("-0") << 0;
        QTest::newRow("maximo") << QByteArray("2147483647") << 2147483647;
        // `-2147483647 - 1` is written this way because 2147483648 does not fit in an `int`, so
        // the literal `-2147483648` would be the negation of a wider type.
        QTest::newRow("minimo") << QByteArray("-2147483648") << int(-2147483647 - 1);
        QTest::newRow("texto minimo") << QByteArray(R"("-2147483648")") << int(-2147483647 - 1);
        QTest::newRow("acima do maximo") << QByteArray("2147483648") << 0;
        QTest::newRow("abaixo do minimo") << QByteArray("-2147483649") << 0;
        QTest::newRow("muito grande") << QByteArray("99999999999999999999999") << 0;
        QTest::newRow("fracao") << QByteArray("12.5") << 0;
        QTest::newRow("fracao zero") << QByteArray("12.0") << 0;
        QTest::newRow("texto fracao") << QByteArray(R"("12.5")") << 0;
        QTest::newRow("expoente") << QByteArray("1e2") << 0;
        QTest::newRow("texto expoente") << QByteArray(R"("1E2")") << 0;
        QTest::newRow("letras") << QByteArray(R"("doze")") << 0;
        QTest::newRow("hexadecimal") << QByteArray(R"("0x10")") << 0;
        QTest::newRow("vazio") << QByteArray(R"("")") << 0;
        QTest::newRow("so sinal") << QByteArray(R"("-")") << 0;
        QTest::newRow("branco antes") << QByteArray(R"(" 12")") << 0;
        QTest::newRow("branco depois") << QByteArray(R"("12 ")") << 0;
        QTest::newRow("dois sinais") << QByteArray(R"("--12")") << 0;
        QTest::newRow("digitos largos") << QByteArray("\"\xEF\xBC\x91\xEF\xBC\x92\"") << 0; // "１２"
        QTest::newRow("null") << QByteArray("null") << 0;
    }
    void inteiro()
    {
        QFETCH(QByteArray, valor);
        QFETCH(int, esperado);
        // `totalElements` is set to 99 before the row's value, so rows expecting 0 show that a
        // value that does not convert resets the field instead of keeping the earlier 99.
        auto xPagina = TRecepcaoNFAPIResponse::FromJsonString(
            "{\"totalElements\":99,\"totalElements\":" + valor + ",\"totalPages\":" + valor + ",\"size\":" +
            valor + ",\"number\":" + valor + "}");
        QCOMPARE(xPagina->TotalElements, esperado);
        QCOMPARE(xPagina->TotalPages, esperado);
        QCOMPARE(xPagina->Size, esperado);
        QCOMPARE(xPagina->Number, esperado);
        // The note's `Id` must follow the same rules as the page's counters.
        QCOMPARE(Nota("\"id\":" + valor)->Id, esperado);
    }

    void booleano_data()
    {
        // Only JSON `true` and `false` are booleans here; null gives false, while strings and
        // numbers fail (see `formaForaDaTabela`).
        QTest::addColumn<QByteArray>("valor");
        QTest::addColumn<bool>("esperado");
        QTest::newRow("true") << QByteArray("true") << true;
        QTest::newRow("false") << QByteArray("false") << false;
        QTest::newRow("null") << QByteArray("null") << false;
    }
    void booleano()
    {
        QFETCH(QByteArray, valor);
        QFETCH(bool, esperado);
        // `cancelada` is set to true first, so the `null` row shows that null resets it to false.
        const QByteArray xMembros = "\"cancelada\":true,\"cancelada\":" + valor + ",\"gerouCobranca\":" + valor;
        auto xNota = Nota(xMembros);
        QCOMPARE(xNota->Cancelada, esperado);
        QCOMPARE(xNota->GerouCobranca, esperado);
        auto xPagina = TRecepcaoNFAPIResponse::FromJsonString("{\"empty\":" + valor + ",\"first\":" + valor +
                                                              ",\"last\":true,\"last\":" + valor + "}");
        QCOMPARE(xPagina->Empty, esperado);
        QCOMPARE(xPagina->First, esperado);
        QCOMPARE(xPagina->Last, esperado);
    }

    void dataHora_data()
    {
        // Every offset is subtracted to reach UTC, so 10:20:30+05:30 gives 04:50:30. A text
        // without an offset is taken as UTC, and digits past milliseconds are cut rather than
        // rounded (.123987 gives 123).
        QTest::addColumn<QByteArray>("texto");
        QTest::addColumn<QDateTime>("esperado");
        QTest::newRow("fuso negativo") << QByteArray("2024-03-05T10:20:30-03:00") << Utc(2024, 3, 5, 13, 20, 30);
        QTest::newRow("fuso positivo") << QByteArray("2024-03-05T10:20:30+01:00") << Utc(2024, 3, 5, 9, 20, 30);
        QTest::newRow("Z") << QByteArray("2024-03-05T10:20:30Z") << Utc(2024, 3, 5, 10, 20, 30);
        QTest::newRow("sem fuso") << QByteArray("2024-03-05T10:20:30") << Utc(2024, 3, 5, 10, 20, 30);
        QTest::newRow("fuso sem dois pontos") << QByteArray("2024-03-05T10:20:30+0530") << Utc(2024, 3, 5, 4, 50, 30);
        QTest::newRow("fuso so horas") << QByteArray("2024-03-05T10:20:30-02") << Utc(2024, 3, 5, 12, 20, 30);
        QTest::newRow("milissegundos") << QByteArray("2024-03-05T10:20:30.123Z") << Utc(2024, 3, 5, 10, 20, 30, 123);
        QTest::newRow("decimo") << QByteArray("2024-03-05T10:20:30.5") << Utc(2024, 3, 5, 10, 20, 30, 500);
        QTest::newRow("microssegundos") << QByteArray("2024-03-05T10:20:30.123987-03:00")
                                        << Utc(2024, 3, 5, 13, 20, 30, 123);
        QTest::newRow("fuso muda o dia") << QByteArray("2024-12-31T22:30:00-03:00") << Utc(2025, 1, 1, 1, 30, 0);
        // Hour 24 is the start of the next day; from 2024-02-28 that is the 29th, because 2024 is
        // a leap year.
        QTest::newRow("hora 24") << QByteArray("2024-02-28T24:00:00") << Utc(2024, 2, 29, 0, 0, 0);
        // 24:00 on 5 March at +02:00 is midnight of the 6th local, so 22:00 on the 5th in UTC.
        QTest::newRow("hora 24 com fuso") << QByteArray("2024-03-05T24:00:00.000+02:00") << Utc(2024, 3, 5, 22, 0, 0);
        // Second 60 rolls into the next minute, here across the year boundary.
        QTest::newRow("segundo 60") << QByteArray("2016-12-31T23:59:60Z") << Utc(2017, 1, 1, 0, 0, 0);
        QTest::newRow("segundo 60 com fracao") << QByteArray("2024-03-05T10:20:60.250") << Utc(2024, 3, 5, 10, 21, 0, 250);
        QTest::newRow("29 de fevereiro") << QByteArray("2024-02-29T00:00:00") << Utc(2024, 2, 29, 0, 0, 0);
        QTest::newRow("ano 1") << QByteArray("0001-01-01T00:00:00Z") << Utc(1, 1, 1, 0, 0, 0);
        QTest::newRow("ano 9999") << QByteArray("9999-12-31T23:59:59.999Z") << Utc(9999, 12, 31, 23, 59, 59, 999);
        // JSON escapes inside the date text are decoded before the date is parsed.
        QTest::newRow("escapes") << QByteArray(R"(2024\u002d03-05T10:20:30Z)") << Utc(2024, 3, 5, 10, 20, 30);
    }
    void dataHora()
    {
        QFETCH(QByteArray, texto);
        QFETCH(QDateTime, esperado);
        auto xNota = Nota("\"dataEmissao\":\"" + texto + "\",\"dataSincronizacao\":\"" + texto + "\"");
        QCOMPARE(xNota->DataEmissao, esperado);
        // `QDateTime` equality compares instants, so a result with a local time spec could still
        // pass the compare above; this line requires the spec itself to be UTC.
        QCOMPARE(xNota->DataEmissao.timeSpec(), Qt::UTC);
        QCOMPARE(xNota->DataSincronizacao, esperado);
    }

    // A date-time text that does not read makes the whole reading fail, the page with its notes too.
    void dataHoraInvalida_data()
    {
        QTest::addColumn<QByteArray>("texto");
        // Rejected forms include a missing T or seconds, one-digit fields, impossible dates, year
        // 0, out-of-range times, bad fractions or offsets, and blanks. 9999-12-31T24:00:00 is
        // rejected because it would roll into year 10000, and 0001-01-01 at +01:00 because in UTC
        // it falls before year 1.
        for (const char* x :
             {"", " ", "abc", "2024-03-05", "2024-03-05T", "2024-03-05 10:20:30", "2024-03-05t10:20:30",
              "2024-03-05T10:20", "24-03-05T10:20:30", "2024-3-5T10:20:30", "2024-03-05T1:20:30",
              "2023-02-29T00:00:00", "2024-13-01T00:00:00", "2024-00-10T00:00:00", "2024-04-31T00:00:00",
              "0000-01-01T00:00:00", "2024-03-05T25:00:00", "2024-03-05T24:00:01", "2024-03-05T24:00:00.001",
              "2024-03-05T10:60:00", "2024-03-05T10:20:61", "2024-03-05T10:20:30.", "2024-03-05T10:20:30,5",
              "2024-03-05T10:20:30X", "2024-03-05T10:20:30Z ", " 2024-03-05T10:20:30", "2024-03-05T10:20:30+3",
              "2024-03-05T10:20:30+03:", "2024-03-05T10:20:30+24:00", "2024-03-05T10:20:30+03:60",
              "2024-03-05T10:20:30ZZ", "9999-12-31T24:00:00", "0001-01-01T00:00:00+01:00",
              "+2024-03-05T10:20:30", "2024-03-05T10:20:30.5Z+01:00"})
            QTest::addRow("[%s]", x) << QByteArray(x);
    }
    void dataHoraInvalida()
    {
        QFETCH(QByteArray, texto);
        // `numNF` comes before the bad date, so the failure must come from the date key, not from
        // the start of the object.
        const QByteArray xNota = "{\"numNF\":\"1\",\"dataEmissao\":\"" + texto + "\"}";
        const QString xFalha = Falha<TNota>(xNota);
        // A null result would mean the text was accepted, and `MSG_OBJETO` would mean it was taken
        // for invalid JSON. Both fail, with the message printed.
        QVERIFY2(!xFalha.isNull() && xFalha != MSG_OBJETO, qPrintable(xFalha));
        QVERIFY2(xFalha.contains("dataEmissao"), qPrintable(xFalha));
        // The same note placed second in a page, after a valid one, must raise the identical
        // message: the page neither wraps nor renames a note's failure.
        QCOMPARE(Falha<TRecepcaoNFAPIResponse>(R"({"totalPages":1,"content":[{"numNF":"0"},)" + xNota + "]}"),
                 xFalha);
    }

    void dataHoraNull()
    {
        // A null date reads as a null `QDateTime`.
        auto xNota = Nota(R"("dataEmissao":null)");
        QVERIFY(xNota->DataEmissao.isNull());
        // Unlike text, integers and booleans, a null date does not clear an earlier value for the
        // same key: the first `dataEmissao` survives the later null.
        xNota = Nota(R"("dataEmissao":"2024-03-05T10:20:30Z","dataEmissao":null,"dataSincronizacao":null)");
        QCOMPARE(xNota->DataEmissao, Utc(2024, 3, 5, 10, 20, 30));
        QVERIFY(xNota->DataSincronizacao.isNull());
    }

    // A page whose document is not valid JSON fails as such, even when a value before the fault
    // could not be converted.
    void jsonInvalidoDepoisDeFalhaDeConversao()
    {
        // The date `"ontem"` would fail to convert before the syntax error is reached, yet the
        // expected result is `MSG_OBJETO`. A syntax error must therefore win over an earlier
        // conversion failure.
        QCOMPARE(Falha<TNota>(R"({"dataEmissao":"ontem","numNF":})"), MSG_OBJETO);
        // Trailing text after a complete object also wins over the unconvertible `"S"`.
        QCOMPARE(Falha<TNota>(R"({"cancelada":"S"} x)"), MSG_OBJETO);
        // The same holds inside `content`, where the number element and the invalid escape come
        // later in the array.
        QCOMPARE(Falha<TRecepcaoNFAPIResponse>(R"({"content":[1,{"a":"\x"}]})"), MSG_OBJETO);
    }

    // The service sends none of these forms; each one is a conversion failure naming the key.
    void formaForaDaTabela_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("chave");
        // Booleans, arrays and objects for text fields; booleans and arrays for integers; strings
        // and numbers for booleans; and anything but a string for dates.
        QTest::newRow("texto <- true") << QByteArray(R"({"numNF":true})") << QStringLiteral("numNF");
        QTest::newRow("texto <- lista") << QByteArray(R"({"serie":["1"]})") << QStringLiteral("serie");
        QTest::newRow("texto <- objeto") << QByteArray(R"({"cnpj":{}})") << QStringLiteral("cnpj");
        QTest::newRow("xml <- false") << QByteArray(R"({"xml":false})") << QStringLiteral("xml");
        QTest::newRow("xml <- objeto") << QByteArray(R"({"xml":{"a":"b"}})") << QStringLiteral("xml");
        QTest::newRow("inteiro <- true") << QByteArray(R"({"id":true})") << QStringLiteral("id");
        QTest::newRow("inteiro <- lista") << QByteArray(R"({"id":[1]})") << QStringLiteral("id");
        QTest::newRow("booleano <- texto") << QByteArray(R"({"cancelada":"true"})") << QStringLiteral("cancelada");
        QTest::newRow("booleano <- numero") << QByteArray(R"({"gerouCobranca":1})") << QStringLiteral("gerouCobranca");
        QTest::newRow("data <- numero") << QByteArray(R"({"dataEmissao":20240305})") << QStringLiteral("dataEmissao");
        QTest::newRow("data <- booleano") << QByteArray(R"({"dataSincronizacao":true})") << QStringLiteral("dataSincronizacao");
        QTest::newRow("data <- objeto") << QByteArray(R"({"dataEmissao":{}})") << QStringLiteral("dataEmissao");
    }
    void formaForaDaTabela()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, chave);
        const QString xFalha = Falha<TNota>(json);
        QVERIFY2(!xFalha.isNull() && xFalha != MSG_OBJETO, qPrintable(xFalha));
        // The key must appear in quotes in the message, so a key that is only part of another word
        // does not count.
        QVERIFY2(xFalha.contains("\"" + chave + "\""), qPrintable(xFalha));
    }

    void conteudoForaDaTabela_data()
    {
        QTest::addColumn<QByteArray>("content");
        // `content` must be an array whose elements are all objects. A null element is rejected
        // here, although a null for the whole `content` empties the list (see `conteudo`).
        QTest::newRow("objeto") << QByteArray(R"({"xml":"<a/>"})");
        QTest::newRow("texto") << QByteArray(R"("[]")");
        QTest::newRow("numero") << QByteArray("0");
        QTest::newRow("booleano") << QByteArray("false");
        QTest::newRow("elemento numero") << QByteArray(R"([{"xml":"<a/>"},1])");
        QTest::newRow("elemento null") << QByteArray("[null]");
        QTest::newRow("elemento texto") << QByteArray(R"(["<a/>"])");
        QTest::newRow("elemento lista") << QByteArray("[[]]");
    }
    void conteudoForaDaTabela()
    {
        QFETCH(QByteArray, content);
        const QString xFalha = Falha<TRecepcaoNFAPIResponse>("{\"content\":" + content + "}");
        // As in the other failure tests, the message must not be the whole-document one and must
        // name `"content"` in quotes.
        QVERIFY2(!xFalha.isNull() && xFalha != MSG_OBJETO && xFalha.contains("\"content\""), qPrintable(xFalha));
    }

    void conteudo()
    {
        // null empties the list; a later "content" replaces an earlier one
        auto xPagina = TRecepcaoNFAPIResponse::FromJsonString(QByteArray(R"({"content":[{"numNF":"1"}],"content":null})"));
        // The null replaces the earlier list instead of being ignored.
        QVERIFY(xPagina->Content.empty());
        xPagina = TRecepcaoNFAPIResponse::FromJsonString(
            QByteArray(R"({"content":[{"numNF":"1"},{"numNF":"2"}],"Content":[{"numNF":"3"}]})"));
        QCOMPARE(xPagina->Content.size(), size_t(1));
        QCOMPARE(xPagina->Content[0].NumNF, QStringLiteral("3"));
        // an empty note object gives a note at its initial values
        xPagina = TRecepcaoNFAPIResponse::FromJsonString(QByteArray(R"({"content":[{},{"numNF":"9"},{}]})"));
        // Empty objects still count as notes, so the list keeps all three entries and their
        // positions.
        QCOMPARE(xPagina->Content.size(), size_t(3));
        QVERIFY(xPagina->Content[0].NumNF.isEmpty());
        QCOMPARE(xPagina->Content[1].NumNF, QStringLiteral("9"));
        // the keys of a page mean nothing inside a note, and the other way round
        xPagina = TRecepcaoNFAPIResponse::FromJsonString(
            QByteArray(R"({"xml":"<a/>","numNF":"5","content":[{"totalPages":4,"content":[{"numNF":"6"}],"numNF":"7"}]})"));
        // `numNF` and `xml` at page level are ignored, and `totalPages` or `content` inside a note
        // do not reach the page, which stays at 0 pages with one note.
        QCOMPARE(xPagina->TotalPages, 0);
        QCOMPARE(xPagina->Content.size(), size_t(1));
        QCOMPARE(xPagina->Content[0].NumNF, QStringLiteral("7"));
        // A note read on its own also ignores `content` and `error`.
        QVERIFY(TNota::FromJsonString(QByteArray(R"({"content":[{"numNF":"1"}],"error":"x"})"))->NumNF.isEmpty());
    }

    void ordemDasNotas()
    {
        QByteArray xJson = "{\"content\":[";
        // `numNF` runs down from 499 while `id` runs up from 0, so any reordering, or any mix-up
        // between two notes' fields, breaks one of the checks below.
        for (int i = 0; i < 500; ++i)
            xJson += (i ? "," : "") + QByteArray("{\"numNF\":\"") + QByteArray::number(499 - i) + "\",\"id\":" +
                     QByteArray::number(i) + "}";
        xJson += "]}";
        auto xPagina = TRecepcaoNFAPIResponse::FromJsonString(xJson);
        QCOMPARE(xPagina->Content.size(), size_t(500));
        for (int i = 0; i < 500; ++i) {
            QCOMPARE(xPagina->Content[size_t(i)].Id, i);
            QCOMPARE(xPagina->Content[size_t(i)].NumNF, QString::number(499 - i));
        }
    }

    // "F" + key, compared with the field names without regard to the case of ASCII letters.
    void chaves_data()
    {
        // The F-prefixed rows show the prefix is added to the key before matching, not stripped
        // from it. Escaped keys are decoded before the comparison, and letters outside ASCII are
        // never folded.
        QTest::addColumn<QByteArray>("chave");
        QTest::addColumn<bool>("alcanca");
        QTest::newRow("exata") << QByteArray("totalElements") << true;
        QTest::newRow("maiuscula inicial") << QByteArray("TotalElements") << true;
        QTest::newRow("maiusculas") << QByteArray("TOTALELEMENTS") << true;
        QTest::newRow("minusculas") << QByteArray("totalelements") << true;
        QTest::newRow("com F") << QByteArray("FTotalElements") << false;
        QTest::newRow("so F") << QByteArray("F") << false;
        QTest::newRow("vazia") << QByteArray("") << false;
        QTest::newRow("prefixo") << QByteArray("totalElement") << false;
        QTest::newRow("mais longa") << QByteArray("totalElementss") << false;
        QTest::newRow("branco") << QByteArray("totalElements ") << false;
        QTest::newRow("sublinhado") << QByteArray("total_elements") << false;
        QTest::newRow("escapada") << QByteArray(R"(total\u0045lements)") << true;
        QTest::newRow("nul no fim") << QByteArray(R"(totalElements\u0000)") << false;
        QTest::newRow("s longo") << QByteArray("totalElement\xC5\xBF") << false; // U+017F folds to "s"
        QTest::newRow("K kelvin") << QByteArray("totalElements\xE2\x84\xAA") << false;
    }
    void chaves()
    {
        QFETCH(QByteArray, chave);
        QFETCH(bool, alcanca);
        auto xPagina = TRecepcaoNFAPIResponse::FromJsonString("{\"" + chave + "\":12}");
        // A key that matches sets `TotalElements` to 12; any other is skipped and the field stays
        // 0.
        QCOMPARE(xPagina->TotalElements, alcanca ? 12 : 0);
    }

    void chavesDasNotas()
    {
        // Every note key in a different mix of cases, one value per field, so each field is
        // checked to be reached by its own key.
        auto xNota = Nota(R"("ID":1,"CNPJ":"c","TIPOAMBIENTE":"a","tiponfe":"t","CodEmpresa":"e","NUMNF":"n",)"
                          R"("Serie":"s","DATAEMISSAO":"2024-01-02T03:04:05Z","datasincronizacao":"2024-01-02T03:04:06Z",)"
                          R"("NumeroNfse":"ns","CHAVE":"ch","XML":"<x/>","XmlCANCELAMENTO":"<c/>","CANCELADA":true,)"
                          R"("GEROUCOBRANCA":true)");
        QCOMPARE(xNota->Id, 1);
        QCOMPARE(xNota->Cnpj, QStringLiteral("c"));
        QCOMPARE(xNota->TipoAmbiente, QStringLiteral("a"));
        QCOMPARE(xNota->TipoNFe, QStringLiteral("t"));
        QCOMPARE(xNota->CodEmpresa, QStringLiteral("e"));
        QCOMPARE(xNota->NumNF, QStringLiteral("n"));
        QCOMPARE(xNota->Serie, QStringLiteral("s"));
        QCOMPARE(xNota->DataEmissao, Utc(2024, 1, 2, 3, 4, 5));
        QCOMPARE(xNota->DataSincronizacao, Utc(2024, 1, 2, 3, 4, 6));
        QCOMPARE(xNota->NumeroNFSe, QStringLiteral("ns"));
        QCOMPARE(xNota->Chave, QStringLiteral("ch"));
        QCOMPARE(xNota->Xml, QByteArray("<x/>"));
        QCOMPARE(xNota->XmlCancelamento, QByteArray("<c/>"));
        QVERIFY(xNota->Cancelada && xNota->GerouCobranca);
        QCOMPARE(TErrorResponse::FromJsonString(QByteArray(R"({"ERROR":"e"})"))->error, QStringLiteral("e"));
        // The same for the page and the error body; `Size` and `Number` come from keys with only
        // the first letter changed.
        auto xPagina = TRecepcaoNFAPIResponse::FromJsonString(
            QByteArray(R"({"CONTENT":[{}],"TOTALPAGES":2,"Size":3,"EMPTY":true,"First":true,"LAST":true,"Number":4})"));
        QCOMPARE(xPagina->Content.size(), size_t(1));
        QCOMPARE(xPagina->TotalPages, 2);
        QCOMPARE(xPagina->Size, 3);
        QCOMPARE(xPagina->Number, 4);
        QVERIFY(xPagina->Empty && xPagina->First && xPagina->Last);
    }

    // Keys that name no field are skipped whatever their values, but their values must be valid JSON.
    void chavesDesconhecidas()
    {
        // `pageable` holds `content` and `totalPages` keys that must not reach the page, and
        // `"conteudo"` is not a field name. Skipped values of every JSON kind sit between the two
        // counters that must be read.
        auto xPagina = TRecepcaoNFAPIResponse::FromJsonString(QByteArray(
            R"({"pageable":{"content":[1,{"totalPages":9}],"sort":[[[]],{}]},"totalPages":3,"zzz":null,)"
            "\"conteudo\":[{\"xml\":1}],\"x\":\"\\u00e9\\\"\",\"y\":-1.5e-7,\"z\":true,\"totalElements\":5,\"w\":[{\"a\":[{}]}]}"));
        QCOMPARE(xPagina->TotalPages, 3);
        QCOMPARE(xPagina->TotalElements, 5);
        QVERIFY(xPagina->Content.empty());
        // Skipped values are still validated: a trailing comma, a missing colon, a leading zero, a
        // bad UTF-8 sequence and a raw tab inside a string each fail the whole document.
        QCOMPARE(Falha<TRecepcaoNFAPIResponse>(R"({"zzz":[1,2,],"totalPages":1})"), MSG_OBJETO);
        QCOMPARE(Falha<TRecepcaoNFAPIResponse>(R"({"zzz":{"a" 1}})"), MSG_OBJETO);
        QCOMPARE(Falha<TRecepcaoNFAPIResponse>(R"({"zzz":[01]})"), MSG_OBJETO);
        QCOMPARE(Falha<TRecepcaoNFAPIResponse>("{\"zzz\":\"\xC3\x28\"}"), MSG_OBJETO);
        QCOMPARE(Falha<TRecepcaoNFAPIResponse>("{\"zzz\":\"\t\"}"), MSG_OBJETO);
        // deep nesting is read without recursion
        const QByteArray xFundo = QByteArray(200000, '[') + QByteArray(200000, ']');
        // 200000 nested arrays are skipped and `size` after them is still read.
        QCOMPARE(TRecepcaoNFAPIResponse::FromJsonString("{\"zzz\":" + xFundo + ",\"size\":2}")->Size, 2);
        // The same depth left unclosed must fail as invalid JSON rather than by running out of
        // stack.
        QCOMPARE(Falha<TRecepcaoNFAPIResponse>("{\"zzz\":" + QByteArray(200000, '[') + "}"), MSG_OBJETO);
    }

    void naoObjeto_data()
    {
        QTest::addColumn<QByteArray>("json");
        // Besides values that are not objects, the rows cover trailing content (including after a
        // NUL), a NUL inside a string, a byte order mark, invalid, overlong or Latin-1 bytes,
        // UTF-8 surrogates, UTF-16, raw control characters, bad escapes and numbers outside JSON's
        // grammar.
        QTest::newRow("vazio") << QByteArray();
        QTest::newRow("brancos") << QByteArray(" \r\n\t");
        QTest::newRow("lista") << QByteArray("[]");
        QTest::newRow("lista de objeto") << QByteArray(R"([{"totalPages":1}])");
        QTest::newRow("texto") << QByteArray(R"("{}")");
        QTest::newRow("numero") << QByteArray("12");
        QTest::newRow("null") << QByteArray("null");
        QTest::newRow("true") << QByteArray("true");
        QTest::newRow("html") << QByteArray("<html><body><h1>404 Not Found</h1></body></html>");
        QTest::newRow("incompleto") << QByteArray(R"({"totalPages":1)");
        QTest::newRow("virgula no fim") << QByteArray(R"({"totalPages":1,})");
        QTest::newRow("aspas simples") << QByteArray("{'totalPages':1}");
        QTest::newRow("chave sem aspas") << QByteArray("{totalPages:1}");
        QTest::newRow("dois objetos") << QByteArray("{} {}");
        QTest::newRow("lixo depois") << QByteArray(R"({"totalPages":1}x)");
        QTest::newRow("nul depois") << QByteArray("{}\0", 3);
        QTest::newRow("nul depois e lixo") << QByteArray("{}\0{\"a\"", 7);
        // The length of 15 keeps the NUL inside the string and the rest of the object after it.
        QTest::newRow("nul dentro") << QByteArray("{\"error\":\"a\0b\"}", 15);
        QTest::newRow("comentario") << QByteArray("{}//x");
        QTest::newRow("BOM") << QByteArray("\xEF\xBB\xBF{}");
        QTest::newRow("utf-8 invalido") << QByteArray("{\"error\":\"\xC3\x28\"}");
        QTest::newRow("utf-8 longo demais") << QByteArray("{\"error\":\"\xC0\xAF\"}");
        QTest::newRow("latin-1") << QByteArray("{\"error\":\"S\xE3o\"}");
        QTest::newRow("substituto em utf-8") << QByteArray("{\"error\":\"\xED\xA0\x80\"}");
        QTest::newRow("utf-16") << QByteArray("{\0}\0", 4);
        QTest::newRow("controle no texto") << QByteArray("{\"error\":\"a\nb\"}");
        QTest::newRow("escape invalido") << QByteArray(R"({"error":"\x41"})");
        QTest::newRow("substituto incompleto") << QByteArray(R"({"error":"\ud83d"})");
        QTest::newRow("numero invalido") << QByteArray(R"({"totalPages":01})");
        QTest::newRow("numero com mais") << QByteArray(R"({"totalPages":+1})");
        QTest::newRow("NaN") << QByteArray(R"({"totalPages":NaN})");
    }
    void naoObjeto()
    {
        QFETCH(QByteArray, json);
        // All three types must reject each row with the same whole-document message.
        QCOMPARE(Falha<TRecepcaoNFAPIResponse>(json), MSG_OBJETO);
        QCOMPARE(Falha<TErrorResponse>(json), MSG_OBJETO);
        QCOMPARE(Falha<TNota>(json), MSG_OBJETO);
    }

    void corpoDeErro()
    {
        // The escape in the message is decoded like any other text.
        QCOMPARE(TErrorResponse::FromJsonString(QByteArray(R"({"error":"Nota n\u00e3o encontrada"})"))->error,
                 QStringLiteral("Nota não encontrada"));
        // A typical error body with timestamp, status and path: only `error` is kept, and the
        // numeric status does not disturb it.
        QCOMPARE(TErrorResponse::FromJsonString(
                     QByteArray(R"({"timestamp":"2024-03-05T10:20:30Z","status":404,"error":"Not Found","path":"/v1/nota"})"))
                     ->error,
                 QStringLiteral("Not Found"));
        QVERIFY(TErrorResponse::FromJsonString(QByteArray("{}"))->error.isEmpty());
    }

    // The text overloads read the same document as the UTF-8 ones.
    void textoQString()
    {
        // The characters here include one outside the Basic Multilingual Plane, so the `QString`
        // overloads must keep surrogate pairs whole.
        const QString xJson = QStringLiteral(R"({"error":"Peças São João 😀"})");
        QCOMPARE(TErrorResponse::FromJsonString(xJson)->error, QStringLiteral("Peças São João 😀"));
        auto xPagina = TRecepcaoNFAPIResponse::FromJsonString(QStringLiteral(R"({"content":[{"xml":"<x>ção</x>"}]})"));
        // An XML field read through the `QString` overload still ends up as UTF-8 bytes.
        QCOMPARE(xPagina->Content.at(0).Xml, QByteArray("<x>ção</x>"));
        QCOMPARE(TNota::FromJsonString(QStringLiteral(R"({"serie":"é"})"))->Serie, QStringLiteral("é"));
        QCOMPARE(Falha<TNota>(QStringLiteral("[]").toUtf8()), MSG_OBJETO);
        try {
            // An empty `QString` is rejected with the same message as empty bytes.
            TRecepcaoNFAPIResponse::FromJsonString(QString());
            QFAIL("read an empty text");
        } catch (const EConvertError& e) {
            QCOMPARE(e.Message(), MSG_OBJETO);
        }
    }

    void escritaNaOrdemDosCampos()
    {
        // Only a few fields are set, so the expected text also shows how defaults are written:
        // empty text as `""`, a null date as `null`, false booleans as `false`.
        TNota xNota;
        xNota.Id = -5;
        xNota.NumNF = QStringLiteral("12");
        xNota.Xml = "<a b=\"1\">\n\xC3\xA7</a>";
        xNota.DataEmissao = Utc(2024, 3, 5, 13, 20, 30);
        xNota.GerouCobranca = true;
        // Keys are written in the lowerCamel form the service uses, compact and in a fixed order.
        // The date is written in UTC with milliseconds and Z. The XML bytes are written as text,
        // with the quote and newline escaped and the UTF-8 letter left as it is.
        QCOMPARE(xNota.ToJsonString(),
                 QStringLiteral(R"({"id":-5,"cnpj":"","tipoAmbiente":"","tipoNFe":"","codEmpresa":"","numNF":"12",)"
                                R"("serie":"","dataEmissao":"2024-03-05T13:20:30.000Z","dataSincronizacao":null,)"
                                "\"numeroNFSe\":\"\",\"chave\":\"\",\"xml\":\"<a b=\\\"1\\\">\\nç</a>\",\"xmlCancelamento\":\"\","
                                R"("cancelada":false,"gerouCobranca":true})"));
        TRecepcaoNFAPIResponse xPagina;
        xPagina.TotalPages = 2;
        xPagina.Last = true;
        // An empty list is written as `[]`, and the page's keys follow the same rules.
        QCOMPARE(xPagina.ToJsonString(), QStringLiteral(R"({"content":[],"totalPages":2,"totalElements":0,"size":0,)"
                                                        R"("empty":false,"first":false,"last":true,"number":0})"));
        TErrorResponse xErro;
        // A quote in the error text must be escaped in the output.
        xErro.error = QStringLiteral("Falha \"x\"");
        QCOMPARE(xErro.ToJsonString(), QStringLiteral("{\"error\":\"Falha \\\"x\\\"\"}"));
    }

    // Writing and reading back gives the same values.
    void idaEVolta()
    {
        TRecepcaoNFAPIResponse xPagina;
        xPagina.TotalPages = 7;
        // The lowest and highest `int` values must survive writing and reading back.
        xPagina.TotalElements = -2147483647 - 1;
        xPagina.Size = 100;
        xPagina.Empty = true;
        xPagina.First = true;
        xPagina.Number = 2147483647;
        TNota xNota;
        xNota.Id = 42;
        xNota.Cnpj = QStringLiteral("11.222.333/0001-81");
        xNota.TipoAmbiente = QStringLiteral("HOMOLOGACAO");
        xNota.TipoNFe = QStringLiteral("NFS_E");
        xNota.CodEmpresa = QStringLiteral("0\t1");
        xNota.NumNF = QStringLiteral("00000001");
        xNota.Serie = QStringLiteral("99");
        xNota.DataEmissao = Utc(2024, 3, 5, 13, 20, 30, 7);
        xNota.NumeroNFSe = QStringLiteral("Nº 5 😀");
        // A backslash, a slash, a quote and a control character in a text field must all be
        // escaped on writing and restored on reading.
        xNota.Chave = QStringLiteral("\\/\"\u0001");
        // XML with a NUL and other control bytes, built with an explicit length of 13 so the bytes
        // after the NUL are kept.
        xNota.Xml = QByteArray("<a>\0\x1F\x7F</a>\xE2\x82\xAC", 13);
        xNota.XmlCancelamento = "<c/>";
        xNota.Cancelada = true;
        // `push_back` stores a copy, so the changes below reach only the second note, which then
        // differs in both dates.
        xPagina.Content.push_back(xNota);
        xNota.DataSincronizacao = Utc(1, 1, 1, 0, 0, 0);
        xNota.DataEmissao = QDateTime();
        xPagina.Content.push_back(xNota);

        auto xLida = TRecepcaoNFAPIResponse::FromJsonString(xPagina.ToJsonString());
        // A second write of what was read back must give the same text as the first write.
        QCOMPARE(xLida->ToJsonString(), xPagina.ToJsonString());
        QCOMPARE(xLida->TotalPages, 7);
        QCOMPARE(xLida->TotalElements, -2147483647 - 1);
        QCOMPARE(xLida->Number, 2147483647);
        QVERIFY(xLida->Empty && xLida->First && !xLida->Last);
        QCOMPARE(xLida->Content.size(), size_t(2));
        for (size_t i = 0; i < 2; ++i) {
            const TNota& a = xPagina.Content[i];
            const TNota& b = xLida->Content[i];
            QCOMPARE(b.Id, a.Id);
            QCOMPARE(b.Cnpj, a.Cnpj);
            QCOMPARE(b.TipoAmbiente, a.TipoAmbiente);
            QCOMPARE(b.TipoNFe, a.TipoNFe);
            QCOMPARE(b.CodEmpresa, a.CodEmpresa);
            QCOMPARE(b.NumNF, a.NumNF);
            QCOMPARE(b.Serie, a.Serie);
            QCOMPARE(b.DataEmissao, a.DataEmissao);
            // Checked on its own so that a null date also comes back null.
            QCOMPARE(b.DataEmissao.isNull(), a.DataEmissao.isNull());
            QCOMPARE(b.DataSincronizacao, a.DataSincronizacao);
            QCOMPARE(b.NumeroNFSe, a.NumeroNFSe);
            QCOMPARE(b.Chave, a.Chave);
            QCOMPARE(b.Xml, a.Xml);
            QCOMPARE(b.XmlCancelamento, a.XmlCancelamento);
            QCOMPARE(b.Cancelada, a.Cancelada);
            QCOMPARE(b.GerouCobranca, a.GerouCobranca);
        }
        // The second note, with a null `DataEmissao` and a year-1 date, read back alone.
        auto xNotaLida = TNota::FromJsonString(xNota.ToJsonString());
        QCOMPARE(xNotaLida->ToJsonString(), xNota.ToJsonString());
        TErrorResponse xErro;
        xErro.error = QStringLiteral("Nota não encontrada: \"1\"\r\n");
        // A quote and CR LF in the error text must make the round trip unchanged.
        QCOMPARE(TErrorResponse::FromJsonString(xErro.ToJsonString())->error, xErro.error);
    }

    // The notes leave the page in order; their XML buffers are moved, not copied.
    void moveContentTo()
    {
        auto xPagina1 = TRecepcaoNFAPIResponse::FromJsonString(
            QByteArray(R"({"content":[{"numNF":"1","xml":"<um/>"},{"numNF":"2","xml":"<dois/>"}]})"));
        auto xPagina2 = TRecepcaoNFAPIResponse::FromJsonString(
            QByteArray(R"({"content":[{"numNF":"3","xml":"<tres/>"},{"numNF":"4","xml":"<quatro/>"}]})"));
        auto xPaginaVazia = TRecepcaoNFAPIResponse::FromJsonString(QByteArray(R"({"content":[]})"));
        // Taken before the move, so the pointer comparison below can show the note's XML was not
        // copied.
        const char* xBuffer3 = xPagina2->Content[0].Xml.constData();
        TListaNotas xLista;
        // The lists are appended in call order. The empty page adds nothing, and each page's
        // `Content` is left empty.
        xPagina1->MoveContentTo(xLista);
        xPaginaVazia->MoveContentTo(xLista);
        xPagina2->MoveContentTo(xLista);
        QVERIFY(xPagina1->Content.empty());
        QVERIFY(xPagina2->Content.empty());
        QCOMPARE(xLista.size(), size_t(4));
        for (size_t i = 0; i < 4; ++i)
            QCOMPARE(xLista[i].NumNF, QString::number(i + 1));
        QCOMPARE(xLista[2].Xml, QByteArray("<tres/>"));
        // The same address after the move shows the bytes were handed over, not duplicated.
        QVERIFY(xLista[2].Xml.constData() == xBuffer3);
        xPagina1.reset(); // releasing the pages leaves the notes handed over alone
        xPagina2.reset();
        // The last note's XML must still read correctly after both pages are gone.
        QCOMPARE(xLista[3].Xml, QByteArray("<quatro/>"));
    }

    // A page's XML live in one buffer that later pages reuse once nothing holds it: notes kept, released
    // on another thread or changed must never see the bytes of another page or note. Pages read on
    // threads of their own (as the fetch worker reads them) keep their notes after those threads end.
    void notasSobrevivemAPagina_data()
    {
        QTest::addColumn<int>("paginas");
        QTest::addColumn<int>("guardadas"); // every how many pages one is kept until the end (0: none)
        QTest::addColumn<bool>("outraThread"); // the other pages are released on another thread
        QTest::addColumn<int>("crescimento");  // bytes each page's XML grow by
        QTest::addColumn<int>("leitoras"); // threads reading the pages at once, ended before the check (0: this one)
        // Three times the reserve size, so there are more pages than reserve buffers and some must
        // be reused.
        const int n = 3 * TMemoriaPagina::BUFFERS_NA_RESERVA;
        QTest::newRow("uma guardada, as outras liberadas") << n << n << false << 0 << 0;
        QTest::newRow("todas guardadas") << n << 1 << false << 0 << 0;
        QTest::newRow("uma em três guardada") << n << 3 << false << 0 << 0;
        QTest::newRow("liberadas em outra thread") << n << 4 << true << 0 << 0;
        // Growing pages, at 2000 + p × 5000 bytes (22000 for page 4), force buffers that no longer
        // fit.
        QTest::newRow("páginas cada vez maiores") << n << 2 << false << 5000 << 0;
        QTest::newRow("lidas numa thread que termina") << n << 3 << true << 0 << 1;
        // Twice as many pages, with three reading threads taking every third page each.
        QTest::newRow("lidas por três threads ao mesmo tempo") << 2 * n << 2 << true << 300 << 3;
    }
    void notasSobrevivemAPagina()
    {
        QFETCH(int, paginas);
        QFETCH(int, guardadas);
        QFETCH(bool, outraThread);
        QFETCH(int, crescimento);
        QFETCH(int, leitoras);
        // Guards `xGuardadas` and `xLiberadoras`, which every reading thread pushes into.
        std::mutex xTrava;
        std::vector<std::pair<int, TListaNotas>> xGuardadas;
        std::vector<std::thread> xLiberadoras;
        // Atomic because both the reading and the releasing threads increment it without the lock.
        std::atomic<int> xErradas{0};
        // Pages pPrimeira, pPrimeira + pPasso, ...: each read, checked, then kept or released.
        auto xLe = [&](int pPrimeira, int pPasso) {
            // With three readers, thread t reads pages t, t + 3, t + 6, …, so together they cover
            // every page once.
            for (int p = pPrimeira; p < paginas; p += pPasso) {
                // Each page's size comes from its number, so the check after a release or at the
                // end knows what to expect.
                const int xTamanho = 2000 + p * crescimento;
                auto xPagina = TRecepcaoNFAPIResponse::FromJsonString(PaginaDe(p, 5, xTamanho));
                // The first check runs while the page still owns its notes.
                if (!NotasIntactas(xPagina->Content, p, xTamanho))
                    ++xErradas;
                TListaNotas xNotas;
                // The notes leave the page, which is destroyed at the end of this iteration with
                // nothing left in it.
                xPagina->MoveContentTo(xNotas);
                // Held through the rest of the iteration, so the vectors below never grow on two
                // threads at once.
                std::lock_guard<std::mutex> xTravada(xTrava);
                // With `guardadas` at 0 no page is kept; otherwise every page whose number is a
                // multiple of it is kept until the end.
                if (guardadas && p % guardadas == 0) {
                    xGuardadas.emplace_back(p, std::move(xNotas));
                } else if (outraThread) {
                    // The notes move into the thread, so from here on only that thread owns them.
                    // Pages that are neither kept nor sent to a thread have their notes destroyed
                    // on the reading thread when `xNotas` goes out of scope.
                    xLiberadoras.emplace_back([&xErradas, p, xTamanho, xNotas = std::move(xNotas)]() mutable {
                        // The pause lets the readers read more pages, and possibly reuse buffers,
                        // while these notes are still held.
                        std::this_thread::sleep_for(std::chrono::milliseconds(2));
                        if (!NotasIntactas(xNotas, p, xTamanho))
                            ++xErradas;
                        // The notes are released on this thread, not on the one that read them.
                        xNotas.clear();
                    });
                }
            }
        };
        // With no reading threads, every page is read in order on the test's own thread.
        if (leitoras == 0) {
            xLe(0, 1);
        } else {
            std::vector<std::thread> xLeitoras;
            for (int t = 0; t < leitoras; ++t)
                xLeitoras.emplace_back(xLe, t, leitoras);
            for (std::thread& x : xLeitoras)
                x.join();
        }
        // Joined only after the readers, because readers keep adding to this vector until they
        // finish.
        for (std::thread& x : xLiberadoras)
            x.join();
        // Counts failures from both the reading checks and the releasing threads.
        QCOMPARE(xErradas.load(), 0);
        for (const auto& [p, xNotas] : xGuardadas)
            QVERIFY2(NotasIntactas(xNotas, p, 2000 + p * crescimento), qPrintable(QString::number(p)));
        // The next pages, on this thread, reuse what the reading threads left.
        auto xDepois = TRecepcaoNFAPIResponse::FromJsonString(PaginaDe(paginas, 5, 2000));
        // The kept notes are checked again after this read, because it may reuse a buffer the
        // finished threads left.
        QVERIFY(NotasIntactas(xDepois->Content, paginas, 2000));
        for (const auto& [p, xNotas] : xGuardadas)
            QVERIFY2(NotasIntactas(xNotas, p, 2000 + p * crescimento), qPrintable(QString::number(p)));
    }

    // A change to one note's XML is the note's own: its neighbours in the page's buffer keep theirs.
    void alteracaoDeUmaNota()
    {
        // Three notes of about 100 bytes from page 7, each with a cancellation XML of about 25
        // bytes.
        auto xPagina = TRecepcaoNFAPIResponse::FromJsonString(PaginaDe(7, 3, 100));
        TListaNotas& xNotas = xPagina->Content;
        // The three notes are each changed in a different way: one grows, one has a byte
        // overwritten and one is cleared, so every kind of change must stay within its note.
        xNotas[0].Xml.append("<mais/>");
        xNotas[1].Xml[0] = '!';
        xNotas[2].XmlCancelamento.clear();
        // The neighbours' XML, and each note's other field, must be as `PaginaDe` wrote them
        // despite these changes.
        QCOMPARE(xNotas[0].Xml, XmlDe(7, 0, 100) + "<mais/>");
        QCOMPARE(xNotas[0].XmlCancelamento, XmlDe(-7, 0, 25));
        QCOMPARE(xNotas[1].Xml, "!" + XmlDe(7, 1, 100).mid(1));
        QCOMPARE(xNotas[1].XmlCancelamento, XmlDe(-7, 1, 25));
        QCOMPARE(xNotas[2].Xml, XmlDe(7, 2, 100));
        // A note kept after its page keeps its own XML, changed or not, while later pages are read.
        TNota xSo = std::move(xNotas[2]);
        xPagina.reset();
        xSo.Xml.append("<fim/>");
        QCOMPARE(xSo.Xml, XmlDe(7, 2, 100) + "<fim/>");
        // Page 8 is read while the kept note still holds page 7's XML; each must still read as it
        // was built.
        auto xOutra = TRecepcaoNFAPIResponse::FromJsonString(PaginaDe(8, 3, 100));
        QVERIFY(NotasIntactas(xOutra->Content, 8, 100));
        QCOMPARE(xSo.Xml, XmlDe(7, 2, 100) + "<fim/>");
    }
};

// The suite runs without creating an application object. The moc include is needed because a class
// with `Q_OBJECT` is defined in this source file.
QTEST_APPLESS_MAIN(TstModelRecepcaoNF)
#include "tst_RecepcaoNF.moc"
