# SPDX-License-Identifier: MIT
"""Every question a screen reader asks of an edit field's text, through the
accessibility bus, on the real program: the text at, before and after each
offset, by every boundary AT-SPI knows, for texts a user types or the program
writes. Each answer must come within a deadline, as a piece of the field's
text with its true range; and the program must still answer afterwards."""

import unittest

import program_under_test as put
from program_under_test import ENTRY_FIELDS, RESULT_FIELDS, SOLVE_BUTTON, ProgramTestCase

TEXTS = ["", "0", "-", "-3", "0,01", "-1.234,5", "1.000.000,00", "1,5e10", "abc def", " 12 ", "1e400", "x" * 40,
         "keine reelle Lösung"]
# A screen reader waits this long for one answer; a field that loops never gives one.
ANSWER_DEADLINE_MS = 5000
CARET, END = -2, -1


class TextQuestions(ProgramTestCase):
    def test_every_field_answers_every_text_question_at_once(self):
        # The AT-SPI client binds itself to the session's bus when first imported.
        import pyatspi
        from gi.repository import Atspi

        program = self.start_program()
        boundaries = [pyatspi.TEXT_BOUNDARY_CHAR, pyatspi.TEXT_BOUNDARY_WORD_START, pyatspi.TEXT_BOUNDARY_WORD_END,
                      pyatspi.TEXT_BOUNDARY_SENTENCE_START, pyatspi.TEXT_BOUNDARY_SENTENCE_END,
                      pyatspi.TEXT_BOUNDARY_LINE_START, pyatspi.TEXT_BOUNDARY_LINE_END]
        Atspi.set_timeout(ANSWER_DEADLINE_MS, 20000)
        self.addCleanup(Atspi.set_timeout, 10000, 20000)
        asked = 0
        for name in (*ENTRY_FIELDS, *RESULT_FIELDS):
            field = program.control(name)
            for text in TEXTS:
                put.screen_reader.set_text(field, text)
                put.wait_until(lambda: put.screen_reader.text_of(field) == text, put.STEP_DEADLINE,
                               f"{name!r} to hold {text!r}")
                accessible_text = field.queryText()
                caret = accessible_text.caretOffset
                verbs = {"at": accessible_text.getTextAtOffset, "before": accessible_text.getTextBeforeOffset,
                         "after": accessible_text.getTextAfterOffset}
                for boundary in boundaries:
                    for offset in (CARET, END, *range(len(text) + 1), len(text) + 1, -5):
                        answers = {}
                        for verb, ask in verbs.items():
                            question = f"{name!r} {text!r}: {verb} offset {offset} by {boundary}"
                            try:
                                piece, start, end = ask(offset, boundary)
                            except Exception as error:
                                raise AssertionError(f"{question}: no answer ({error})") from None
                            asked += 1
                            self.assertTrue(0 <= start <= end <= len(text) and piece == text[start:end],
                                            f"{question}: {piece!r} {start} to {end}")
                            answers[verb] = (start, end)
                        meant = {CARET: caret, END: len(text)}.get(offset, offset)
                        start, end = answers["at"]
                        question = f"{name!r} {text!r}: offset {offset} by {boundary}"
                        if 0 <= meant <= len(text):
                            self.assertTrue(start <= meant <= end, f"{question}: at {start} to {end}")
                        self.assertEqual((answers["before"][1], answers["after"][0]), (start, end),
                                         f"{question}: before, at and after do not touch")
        print(f"{asked} questions answered")

        # Still answering: a run shows its results.
        program.enter("1", "-3", "2")
        put.screen_reader.press(program.control(SOLVE_BUTTON))
        program.wait_for_results({"x1": "2,00", "x2": "1,00"})


if __name__ == "__main__":
    unittest.main()
