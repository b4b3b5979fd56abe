// pchart: flash and RAM consumption of the last build as a bar chart.
//   pchart <project.ppro> [-o picture.png]     -o draws into a picture file and ends
#include "ChartData.h"

#include <QApplication>
#include <QPainter>
#include <QTextStream>
#include <QWidget>

namespace {

// Parts take these colours in turn, restarting for each bar.
const QColor kPartColours[] = {QColor(0x2E, 0x86, 0xC1), QColor(0x28, 0xB4, 0x63), QColor(0xF3, 0x9C, 0x12), QColor(0xC0, 0x39, 0x2B)};

// When a problem text is given, it replaces the bars. Otherwise each bar gets a name column 75 px
// wide, a 34 px frame from x+90, and a legend line below. Bars are spaced 30 px apart, starting 40
// px below the top.
void paintChart(QPainter& p, const QRect& area, const QString& title, const QList<ChartBar>& bars, const QString& problem)
{
    p.fillRect(area, Qt::white);
    p.setPen(Qt::black);
    p.drawText(area.adjusted(10, 8, -10, 0), Qt::AlignTop | Qt::AlignLeft, title);
    if (!problem.isEmpty()) {
        p.drawText(area, Qt::AlignCenter, problem);
        return;
    }
    const int left = area.left() + 90, right = area.right() - 20;
    const int barHeight = 34, gap = 30;
    int y = area.top() + 40;
    for (const ChartBar& bar : bars) {
        p.setPen(Qt::black);
        p.drawText(QRect(area.left() + 10, y, 75, barHeight), Qt::AlignVCenter, bar.memory);
        const QRect frame(left, y, right - left, barHeight);
        p.drawRect(frame);
        int x = left;
        int colour = 0;
        for (const ChartPart& part : bar.parts) {
            // qint64 keeps width * bytes from overflowing. In a 530 px frame, 1000 of 4000 bytes
            // gives 132 px. A non-zero part narrower than a pixel is still drawn 1 px wide, but x
            // advances by the rounded width.
            const int w = bar.size ? int(qint64(frame.width()) * part.bytes / bar.size) : 0;
            p.fillRect(QRect(x, y + 1, qMax(w, part.bytes ? 1 : 0), barHeight - 1), kPartColours[colour++ % 4]);
            x += w;
        }
        // The percentage is used() over size, and 0 when the size is 0.
        const double percent = bar.size ? 100.0 * bar.used() / bar.size : 0.0;
        QStringList legend;
        for (const ChartPart& part : bar.parts)
            legend << QStringLiteral("%1 %2").arg(part.name).arg(part.bytes);
        p.drawText(QRect(left, y + barHeight + 2, right - left, 18), Qt::AlignLeft,
                   QStringLiteral("%1 of %2 bytes used (%3%)   %4").arg(bar.used()).arg(bar.size).arg(percent, 0, 'f', 1).arg(legend.join(QStringLiteral(", "))));
        y += barHeight + gap;
    }
}

// Holds the chart data and repaints it through paintChart at the widget's current size.
class ChartWidget : public QWidget {
public:
    ChartWidget(QString title, QList<ChartBar> bars, QString problem)
        : m_title(std::move(title)), m_bars(std::move(bars)), m_problem(std::move(problem)) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        paintChart(p, rect(), m_title, m_bars, m_problem);
    }

private:
    QString m_title;
    QList<ChartBar> m_bars;
    QString m_problem;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList raw = app.arguments().mid(1);
    QString picture;
    // "-o" and the name after it are removed before parseArguments. A trailing "-o" with no name
    // is dropped too, leaving picture empty, so the window is shown.
    const int o = int(raw.indexOf(QStringLiteral("-o")));
    if (o >= 0 && o + 1 < raw.size())
        picture = raw[o + 1];
    const tools::ToolArguments args = tools::parseArguments(o >= 0 ? raw.mid(0, o) + raw.mid(o + 2) : raw);

    QString title = QStringLiteral("Flash/RAM consumption");
    QString problem;
    QList<ChartBar> bars;
    const tools::ValueResult<tools::ProjectInfo> project = tools::loadProject(args.project);
    // A project or data failure becomes the problem text drawn in the chart, rather than ending
    // the program.
    if (!project) {
        problem = project.message;
    } else {
        title += QStringLiteral(" [%1] [%2]").arg(project->projectName, project->cpuName);
        const tools::ValueResult<QList<ChartBar>> data = chartData(*project);
        if (data)
            bars = *data;
        else
            problem = data.message;
    }
    // The 640x320 image is saved even when there is a problem, showing the message. The exit code
    // is 1 if there was a problem or the save failed.
    if (!picture.isEmpty()) {
        QImage image(640, 320, QImage::Format_RGB32);
        QPainter p(&image);
        paintChart(p, image.rect(), title, bars, problem);
        p.end();
        const bool saved = image.save(picture);
        if (!problem.isEmpty() || !saved)
            QTextStream(stderr) << "pchart: " << (problem.isEmpty() ? QStringLiteral("cannot write ") + picture : problem) << '\n';
        return problem.isEmpty() && saved ? 0 : 1;
    }
    // Without -o the widget is shown and the event loop's result becomes the exit code.
    ChartWidget w(title, bars, problem);
    w.setWindowTitle(title);
    w.resize(640, 320);
    w.show();
    return app.exec();
}
