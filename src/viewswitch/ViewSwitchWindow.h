// The utility's one window: choose a published page, see what was found, make the HTML5 page
// with progress and Cancel for the movie's part, read the result.
#pragma once

#include "SiteSurvey.h"

#include <QWidget>
#include <atomic>
#include <optional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QThread;

namespace veltrona::html5 {

class ViewSwitchWindow : public QWidget {
    Q_OBJECT
public:
    // startFolder: where the page dialog opens (the publisher's last output folder).
    explicit ViewSwitchWindow(QString startFolder, QWidget* parent = nullptr);
    ~ViewSwitchWindow() override;

    // Takes a page as if the user had chosen it.
    void usePage(const QString& pageFile);
    bool busy() const { return m_worker != nullptr; }

signals:
    void finished(const QString& problem); // after each "Make HTML5 page"

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void choosePage();
    void make();
    void done(const Done& made);
    void showState();

    QString m_startFolder;
    std::optional<Survey> m_survey;
    QLineEdit* m_page;
    QPushButton* m_choose;
    QLabel* m_found;
    QPushButton* m_make;
    QPushButton* m_cancel;
    QProgressBar* m_progress;
    QLabel* m_result;
    QThread* m_worker = nullptr;
    std::atomic<bool> m_cancelled{false};
};

// The window's title, by which the publisher finds a running copy.
QString ViewSwitchTitle();

// The folder the page dialog starts in: SaveDir of the publisher's options file in
// programFolder, else the current folder.
QString StartFolder(const QString& programFolder);

} // namespace veltrona::html5
