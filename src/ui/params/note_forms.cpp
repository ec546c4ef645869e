/*
 * Builds the notes windows of the discrete inputs, the discrete outputs and the auxiliary coils
 * from one NoteForm. Each subclass passes its table, a name prefix, a fixed client size and a
 * fixed Done position. NoteForm hands those to ParameterForm, which does all the editing.
 */
#include "ui/params/note_forms.hpp"

#include <string>

namespace ladder {
namespace {

// Component names are the prefix followed by the role.
struct NoteNames {
  // For the prefix "DiscreteInput" these are "DiscreteInputForm",
  // "DiscreteInputLadderCommentMaskEdit" and "DiscreteInputCommentMaskEdit".
  std::string form, ladderComment, comment;
  explicit NoteNames(const char* prefix)
      : form(std::string(prefix) + "Form"),
        ladderComment(std::string(prefix) + "LadderCommentMaskEdit"),
        comment(std::string(prefix) + "CommentMaskEdit") {}
};

} // namespace

// Each NoteNames temporary lasts until the base constructor returns, and the base reads the names
// only while building its widgets.
NoteForm::NoteForm(QtDocument& document, Dialogs& dialogs, ParameterTable table, const char* prefix, QSize client,
                   QPoint done, QWidget* parent)
    : ParameterForm(document, dialogs, table, NoteNames(prefix).form.c_str(),
                    {{kNoteLadderCommentColumn, NoteNames(prefix).ladderComment.c_str()},
                     {kNoteCommentColumn, NoteNames(prefix).comment.c_str()}},
                    parent),
      client_(client),
      done_(done) {}

DiscreteInputForm::DiscreteInputForm(QtDocument& document, Dialogs& dialogs, QWidget* parent)
    : NoteForm(document, dialogs, ParameterTable::InputNotes, "DiscreteInput", {688, 453}, {595, 404}, parent) {}

// The default position for 688 by 453 would be 595, 404, as the input window has; this window puts
// Done at 591, 396 instead.
DiscreteOutputForm::DiscreteOutputForm(QtDocument& document, Dialogs& dialogs, QWidget* parent)
    : NoteForm(document, dialogs, ParameterTable::OutputNotes, "DiscreteOutput", {688, 453}, {591, 396}, parent) {}

AuxiliaryForm::AuxiliaryForm(QtDocument& document, Dialogs& dialogs, QWidget* parent)
    : NoteForm(document, dialogs, ParameterTable::AuxNotes, "Auxiliary", {688, 507}, {599, 458}, parent) {}

} // namespace ladder
