#pragma once
// The source retriever: an address box with preset addresses, "Retrive", a
// web view that shows the page rendered and a text box that shows the page's
// source as the program downloads it itself.
#include <QWidget>

class QComboBox;
class QPushButton;
class RichTextBox;
class WebView;

class frmTest : public QWidget {
  Q_OBJECT

 public:
  explicit frmTest(QWidget* parent = nullptr);
  // Shows the one source retriever, making it when it is not open; an open
  // one only comes to the front.
  static frmTest* ShowWindow();

  // "Retrive": the web view goes to the address in the box and the box's
  // source replaces the text below. Blocks until the download has ended.
  void Retrive();

  QComboBox* Combo1() const { return combo1_; }
  WebView* Wb() const { return wb_; }
  RichTextBox* Text2() const { return text2_; }

 private:
  QComboBox* combo1_ = nullptr;
  QPushButton* command1_ = nullptr;
  WebView* wb_ = nullptr;
  RichTextBox* text2_ = nullptr;
  bool retrieving_ = false;
};
