/*
 * Exercises the branch grid on the main window: its column setup, how a double click, Space or the
 * window's toggle change one row's tick, how the "Todas" box keeps in step with the rows, and how
 * the cells are painted. Each test builds a fresh TJanelaTeste and loads rows with CarregaFiliais
 * or DefineMarcas. It then drives the window through its slots or through simulated mouse and key
 * input, and reads the ticks back from Marcas as one S or N per row. The helpers in the anonymous
 * namespace find a cell's rectangle in the viewport and count pixels in a grabbed image, so the
 * drawing checks rest on colour counts rather than on exact bitmaps.
 */
#include "JanelaTeste.h"
#include "TesteApp.h"
#include "app/GradeFiliais.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QImage>
#include <QSignalSpy>

namespace {

// The rectangle of a cell in the grid's viewport.
QRect Celula(const TfrmPrincipal& w, int pLinha, int pColuna)
{
    // Turns the data set's model index into the view's rectangle for it. The result is in viewport
    // coordinates, so it lines up with images grabbed from the viewport. Rows and columns here
    // start at 0, while RecNo starts at 1.
    return Controle<QTableView>(w, "dbgFiliais")
        ->visualRect(Controle<TClientDataSetFiliais>(w, "cdsFiliais")->index(pLinha, pColuna));
}

QImage ImagemDaGrade(TfrmPrincipal& w)
{
    // repaint() paints at once, so the image grabbed next already shows any change of current row
    // or tick made just before the call.
    Controle<QTableView>(w, "dbgFiliais")->viewport()->repaint();
    return Controle<QTableView>(w, "dbgFiliais")->viewport()->grab().toImage();
}

int PixelsVerdes(const QImage& pImagem, const QRect& pRet)
{
    // A pixel counts as green when its green channel is above 100 and beats both red and blue by
    // more than 50. For example (40, 160, 60) counts, but (200, 220, 200) does not, since 220 is
    // not above 250. White and the blue selection therefore never count. Both loops include the
    // bottom and right edges, because QRect's bottom() and right() are inclusive.
    int xVerdes = 0;
    for (int y = pRet.top(); y <= pRet.bottom(); ++y)
        for (int x = pRet.left(); x <= pRet.right(); ++x) {
            const QColor c = pImagem.pixelColor(x, y);
            if (c.green() > 100 && c.green() > c.red() + 50 && c.green() > c.blue() + 50)
                ++xVerdes;
        }
    return xVerdes;
}

// Pixels of the cell (inside its lines) that differ from the background colour.
int PixelsDiferentes(const QImage& pImagem, const QRect& pRet, const QColor& pFundo)
{
    int xDiferentes = 0;
    // Starts one pixel in and stops one short of each edge, so the cell's grid lines are left out.
    // For a cell 22 pixels wide with left 0, right() is 21, and x runs from 1 to 20, which is 20
    // columns.
    for (int y = pRet.top() + 1; y < pRet.bottom(); ++y)
        for (int x = pRet.left() + 1; x < pRet.right(); ++x)
            if (pImagem.pixelColor(x, y) != pFundo)
                ++xDiferentes;
    return xDiferentes;
}

} // namespace

class TesteGrade : public QObject
{
    Q_OBJECT
private slots:
    void colunas()
    {
        TJanelaTeste xTela;
        TfrmPrincipal& w = xTela.Janela;
        // Rows are loaded twice, so the checks below show that a second load keeps the widths and
        // hidden columns set up on the first.
        xTela.CarregaFiliais(2);
        xTela.CarregaFiliais(3); // a new load keeps the column layout
        QTableView* g = Controle<QTableView>(w, "dbgFiliais");
        // Only the tick column and the description are visible, at 22 and 260 pixels. Both headers
        // are hidden, and the grid is read-only with whole-row selection.
        QCOMPARE(g->columnWidth(TClientDataSetFiliais::CHECKED), 22);
        QVERIFY(g->isColumnHidden(TClientDataSetFiliais::CODEMPRESA));
        QCOMPARE(g->columnWidth(TClientDataSetFiliais::DESCRICAO), 260);
        QVERIFY(g->isColumnHidden(TClientDataSetFiliais::CGC));
        QVERIFY(!g->horizontalHeader()->isVisible());
        QVERIFY(!g->verticalHeader()->isVisible());
        QCOMPARE(g->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(g->selectionBehavior(), QAbstractItemView::SelectRows);
        QVERIFY(!g->tabKeyNavigation());
        QVERIFY(g->showGrid());
    }

    // Each row gives the ticks before the toggle as one S or N per row, the 1-based row that is
    // toggled, the ticks expected afterwards, and the expected state of "Todas". For example,
    // "SSN" with row 3 becomes "SSS"; every row is then ticked, so "Todas" must end checked.
    void alterna_data()
    {
        QTest::addColumn<QString>("marcas");
        QTest::addColumn<int>("linha");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<bool>("todas");
        QTest::newRow("desmarca") << "SSS" << 2 << "SNS" << false;
        QTest::newRow("marca a ultima que faltava") << "SSN" << 3 << "SSS" << true;
        QTest::newRow("marca uma de varias") << "SNN" << 3 << "SNS" << false;
        QTest::newRow("unica") << "N" << 1 << "S" << true;
        QTest::newRow("unica desmarcada") << "S" << 1 << "N" << false;
    }

    // The toggle changes the current row's tick, keeps the row current and brings "Todas" in step.
    void alterna()
    {
        QFETCH(QString, marcas);
        QFETCH(int, linha);
        QFETCH(QString, esperado);
        QFETCH(bool, todas);
        TJanelaTeste xTela;
        TfrmPrincipal& w = xTela.Janela;
        xTela.DefineMarcas(marcas);
        // Signals are blocked so that matching the box to the starting ticks does not run its
        // handler, which would rewrite every row. The box is checked only when the string has no
        // N.
        Controle<QCheckBox>(w, "chkTodasFiliais")->blockSignals(true);
        Controle<QCheckBox>(w, "chkTodasFiliais")->setChecked(!marcas.contains(u'N'));
        Controle<QCheckBox>(w, "chkTodasFiliais")->blockSignals(false);
        Controle<TClientDataSetFiliais>(w, "cdsFiliais")->SetRecNo(linha);
        // The spy is created after the set-up, so it counts only the dataChanged signals that the
        // toggle itself emits.
        QSignalSpy xDados(Controle<TClientDataSetFiliais>(w, "cdsFiliais"), &QAbstractItemModel::dataChanged);
        w.dbgFiliaisDblClick();
        QCOMPARE(xTela.Marcas(), esperado);
        QCOMPARE(Controle<QCheckBox>(w, "chkTodasFiliais")->isChecked(), todas);
        QCOMPARE(Controle<TClientDataSetFiliais>(w, "cdsFiliais")->RecNo(), linha);
        QCOMPARE(Controle<QTableView>(w, "dbgFiliais")->currentIndex().row(), linha - 1);
        QCOMPARE(xDados.count(), 1); // one repaint
        // After the toggle, the data set must not be left with its controls disabled.
        QVERIFY(!Controle<TClientDataSetFiliais>(w, "cdsFiliais")->ControlsDisabled());
    }

    // Drives the grid through real input. Clicks land on row index 2 (RecNo 3), and then Space,
    // Shift+Space and Ctrl+Space each toggle whichever row is current.
    void duploCliqueEEspaco()
    {
        TJanelaTeste xTela;
        TfrmPrincipal& w = xTela.Janela;
        xTela.CarregaFiliais(3);
        QCOMPARE(xTela.Marcas(), QStringLiteral("SNN"));
        // A double click: the first click picks the row, the second one toggles it.
        QTest::mouseClick(Controle<QTableView>(w, "dbgFiliais")->viewport(), Qt::LeftButton, {},
                          Celula(w, 2, 2).center());
        QTest::mouseDClick(Controle<QTableView>(w, "dbgFiliais")->viewport(), Qt::LeftButton, {},
                           Celula(w, 2, 2).center());
        QCOMPARE(Controle<TClientDataSetFiliais>(w, "cdsFiliais")->RecNo(), 3);
        QCOMPARE(xTela.Marcas(), QStringLiteral("SNS"));

        Controle<QTableView>(w, "dbgFiliais")->setFocus();
        QTest::keyClick(Controle<QTableView>(w, "dbgFiliais"), Qt::Key_Space);
        QCOMPARE(xTela.Marcas(), QStringLiteral("SNN"));
        QTest::keyClick(Controle<QTableView>(w, "dbgFiliais"), Qt::Key_Down, Qt::NoModifier);
        QCOMPARE(Controle<TClientDataSetFiliais>(w, "cdsFiliais")->RecNo(), 3); // already the last row
        // Up moves the data set's cursor along with the view, so the next toggles apply to row 2
        // rather than row 3.
        QTest::keyClick(Controle<QTableView>(w, "dbgFiliais"), Qt::Key_Up);
        QCOMPARE(Controle<TClientDataSetFiliais>(w, "cdsFiliais")->RecNo(), 2);
        QTest::keyClick(Controle<QTableView>(w, "dbgFiliais"), Qt::Key_Space, Qt::ShiftModifier);
        QCOMPARE(xTela.Marcas(), QStringLiteral("SSN"));
        QCOMPARE(w.vKey, quint16(32)); // the window's handler saw the key first
        QTest::keyClick(Controle<QTableView>(w, "dbgFiliais"), Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(xTela.Marcas(), QStringLiteral("SNN"));
        QCOMPARE(Controle<TClientDataSetFiliais>(w, "cdsFiliais")->RecNo(), 2);
        // Row 1 is still the only tick, so not every row is ticked and "Todas" stays off.
        QVERIFY(!Controle<QCheckBox>(w, "chkTodasFiliais")->isChecked());
    }

    // "Todas" sets every row to its own state, repaints once and returns to the first row.
    void todas()
    {
        TJanelaTeste xTela;
        TfrmPrincipal& w = xTela.Janela;
        xTela.CarregaFiliais(5);
        // The cursor starts on row 4 so that the return to row 1 after the click can be seen.
        Controle<TClientDataSetFiliais>(w, "cdsFiliais")->SetRecNo(4);
        // Ticking five rows must produce a single dataChanged, so the rows are not repainted one
        // by one.
        QSignalSpy xDados(Controle<TClientDataSetFiliais>(w, "cdsFiliais"), &QAbstractItemModel::dataChanged);
        QTest::mouseClick(Controle<QCheckBox>(w, "chkTodasFiliais"), Qt::LeftButton);
        QVERIFY(Controle<QCheckBox>(w, "chkTodasFiliais")->isChecked());
        QCOMPARE(xTela.Marcas(), QStringLiteral("SSSSS"));
        QCOMPARE(Controle<TClientDataSetFiliais>(w, "cdsFiliais")->RecNo(), 1);
        QCOMPARE(Controle<QTableView>(w, "dbgFiliais")->currentIndex().row(), 0);
        QCOMPARE(xDados.count(), 1);

        // Unticking a row unticks the box, which leaves the other rows alone.
        Controle<TClientDataSetFiliais>(w, "cdsFiliais")->SetRecNo(3);
        w.dbgFiliaisDblClick();
        QVERIFY(!Controle<QCheckBox>(w, "chkTodasFiliais")->isChecked());
        QCOMPARE(xTela.Marcas(), QStringLiteral("SSNSS"));
        // Ticking it back ticks "Todas" again, still without touching the rows.
        w.dbgFiliaisDblClick();
        QVERIFY(Controle<QCheckBox>(w, "chkTodasFiliais")->isChecked());
        QCOMPARE(xTela.Marcas(), QStringLiteral("SSSSS"));

        Controle<QCheckBox>(w, "chkTodasFiliais")->setChecked(false); // by code: its handler runs as well
        QCOMPARE(xTela.Marcas(), QStringLiteral("NNNNN"));
        // Once every row is unticked, RetornaMarcado yields "N".
        QCOMPARE(w.RetornaMarcado(), QStringLiteral("N"));
    }

    // Ticking "Todas" and toggling while the data set is closed, and then again while it is open
    // with no rows, must neither fail nor show a dialog. After a toggle on the empty table the box
    // keeps its check.
    void todasSemFiliais()
    {
        TJanelaTeste xTela;
        TfrmPrincipal& w = xTela.Janela;
        Controle<QCheckBox>(w, "chkTodasFiliais")->setChecked(true); // closed table
        w.dbgFiliaisDblClick();
        Controle<TClientDataSetFiliais>(w, "cdsFiliais")->Open({});
        Controle<QCheckBox>(w, "chkTodasFiliais")->setChecked(false);
        Controle<QCheckBox>(w, "chkTodasFiliais")->setChecked(true);
        w.dbgFiliaisDblClick();
        QVERIFY(Controle<QCheckBox>(w, "chkTodasFiliais")->isChecked());
        QCOMPARE(Controle<TClientDataSetFiliais>(w, "cdsFiliais")->RecordCount(), 0);
        QVERIFY(xTela.Apresentador.Dialogos.isEmpty());
    }

    // The current row in sky blue, the others white; the first column shows a tick or nothing, never a
    // letter.
    void desenho()
    {
        TJanelaTeste xTela;
        TfrmPrincipal& w = xTela.Janela;
        // Row 2 is ticked and row 1 is made current. So row index 0 paints in the selection blue,
        // row index 1 carries the only tick, and row index 2 stays white.
        xTela.DefineMarcas(QStringLiteral("NSN"));
        Controle<TClientDataSetFiliais>(w, "cdsFiliais")->SetRecNo(1);
        const QImage xImagem = ImagemDaGrade(w);
        const QColor xAzul(166, 202, 240);
        // The point 200 pixels in and 3 down samples the cell's background at a fixed offset from
        // its top-left corner.
        QCOMPARE(xImagem.pixelColor(Celula(w, 0, 2).topLeft() + QPoint(200, 3)), xAzul);
        QCOMPARE(xImagem.pixelColor(Celula(w, 0, 0).topLeft() + QPoint(18, 3)), xAzul);
        QCOMPARE(xImagem.pixelColor(Celula(w, 2, 2).topLeft() + QPoint(200, 3)), QColor(Qt::white));
        // No pixel inside the lines of the current row's tick cell differs from the blue, so an
        // unticked cell draws nothing there, not even a letter.
        QCOMPARE(PixelsDiferentes(xImagem, Celula(w, 0, 0), xAzul), 0);
        QCOMPARE(PixelsDiferentes(xImagem, Celula(w, 2, 0), QColor(Qt::white)), 0);
        // More than 10 green pixels is taken as the tick drawn in row index 1, so the test does
        // not depend on the exact shape of the tick.
        QVERIFY(PixelsVerdes(xImagem, Celula(w, 1, 0)) > 10);
        QCOMPARE(PixelsVerdes(xImagem, Celula(w, 0, 0)), 0);
        QVERIFY(PixelsDiferentes(xImagem, Celula(w, 1, 2), QColor(Qt::white)) > 10); // the name is drawn

        // An empty table paints white.
        Controle<TClientDataSetFiliais>(w, "cdsFiliais")->Open({});
        const QImage xVazia = ImagemDaGrade(w);
        // Points where the first rows would otherwise be painted must be white once the table is
        // open with no rows.
        QCOMPARE(xVazia.pixelColor(10, 5), QColor(Qt::white));
        QCOMPARE(xVazia.pixelColor(150, 60), QColor(Qt::white));
    }
};

TARNWICK_APP_TEST_MAIN(TesteGrade)
#include "tst_grade.moc"
