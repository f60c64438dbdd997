"""The page by keyboard alone, from the first Tab to a copied value, with the
focus visible on every stop; the copy buttons' names; and the address, which
holds the typed text and the scale, is replaced (not pushed) as the user
types, and restores both.
"""

import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.select import Select

from browser_fixture import PageTest, shown_text, wait_until

# Tab presses allowed to reach the input from the page's start, and a copy
# button from the input: the skip link and the form's controls come first.
TABS_TO_THE_INPUT = 3
TABS_TO_A_COPY_BUTTON = 10

# What the focused element is, and whether its focus is drawn: an outline
# or a box shadow where the element has none unfocused.
FOCUSED_ELEMENT_SCRIPT = """
const element = document.activeElement;
const style = getComputedStyle(element);
const outlined = style.outlineStyle !== "none" && parseFloat(style.outlineWidth) > 0;
return {id: element.id, tag: element.tagName.toLowerCase(), copy: element.matches("button.copiar"),
        name: element.getAttribute("aria-label") || element.textContent.trim(),
        visible: outlined || style.boxShadow !== "none"};
"""


def without_colon(label):
    return label.rstrip().removesuffix(":")


class KeyboardAndAddress(PageTest):
    def press(self, *keys):
        ActionChains(self.driver).send_keys(*keys).perform()

    def focused(self):
        return self.driver.execute_script(FOCUSED_ELEMENT_SCRIPT)

    def tab_until(self, wanted, presses, what):
        """Presses Tab until wanted(focused) holds, at most presses times;
        every element focused on the way must show its focus."""
        for _ in range(presses):
            self.press(Keys.TAB)
            focused = self.focused()
            self.assertTrue(focused["visible"], f"no visible focus on {focused}")
            if wanted(focused):
                return focused
        self.fail(f"{what} not reached in {presses} presses of Tab (last: {focused})")

    def clipboard(self):
        return self.driver.execute_async_script(
            "const done = arguments[0];"
            "navigator.clipboard.readText().then(done, error => done('refused: ' + error));")

    def key_of_label(self):
        return {without_colon(entry["label"]): entry["key"] for entry in self.core_value("core.labels")}

    def test_from_the_first_tab_to_a_copied_value(self):
        self.open_page()
        self.tab_until(lambda focused: focused["id"] == "instante", TABS_TO_THE_INPUT, "the input")
        ActionChains(self.driver).key_down(Keys.CONTROL).send_keys("a").key_up(Keys.CONTROL).perform()
        self.press("2022-11-27T12:00:00Z")
        [record] = self.cli_records(["-"], "2022-11-27T12:00:00Z\n")
        self.assert_shows_record(record, "typed from the keyboard")
        key_of_label = self.key_of_label()
        button = self.tab_until(lambda focused: focused["copy"], TABS_TO_A_COPY_BUTTON, "a copy button")
        label = button["name"].removeprefix("Copiar ")
        self.assertIn(label, key_of_label, f"a copy button named {button['name']!r}")
        self.press(Keys.ENTER)
        expected = shown_text(record[key_of_label[label]])
        wait_until(lambda: self.clipboard() == expected, f"{expected!r} in the clipboard")
        wait_until(lambda: label in self.announcement(), "the copy announced")

    def test_each_value_has_a_copy_button_named_by_its_label(self):
        self.open_page("#2022-11-27")
        wait_until(self.shown_values, "a result")
        names = {button.accessible_name for button in self.driver.find_elements(By.CSS_SELECTOR, "button.copiar")}
        wanted = {"Copiar " + label for label in self.key_of_label()}
        self.assertEqual(wanted - names, set(), "values without a copy button of their label")

    def test_the_address_restores_input_and_scale(self):
        for fragment, typed, scale, arguments, input_text in [
                ("#2022-11-27T12:00:00Z&escala=utc", "2022-11-27T12:00:00Z", "utc", ["--scale", "utc", "-"],
                 "2022-11-27T12:00:00Z\n"),
                ("#mjd%2059910.5", "mjd 59910.5", "gps", ["--mjd", "59910.5"], ""),
                ("#2016-12-31%2023:59:60&escala=utc", "2016-12-31 23:59:60", "utc", ["--scale", "utc", "-"],
                 "2016-12-31 23:59:60\n")]:
            with self.subTest(fragment=fragment):
                [record] = self.cli_records(arguments, input_text)
                self.open_page(fragment)
                self.assert_shows_record(record, fragment)
                self.assertEqual(self.driver.find_element(By.ID, "instante").get_attribute("value"), typed)
                self.assertEqual(Select(self.driver.find_element(By.ID, "escala")).first_selected_option
                                 .get_attribute("value"), scale)

    def test_typing_replaces_the_address_and_a_reload_keeps_it(self):
        self.open_page()
        pages_in_history = self.driver.execute_script("return history.length")
        self.type_instant("2022 331")
        wait_until(lambda: self.driver.execute_script("return location.hash") == "#2022%20331",
                   "the typed text in the address")
        Select(self.driver.find_element(By.ID, "escala")).select_by_value("utc")
        wait_until(lambda: self.driver.execute_script("return location.hash") == "#2022%20331&escala=utc",
                   "the scale in the address")
        self.assertEqual(self.driver.execute_script("return history.length"), pages_in_history,
                         "keystrokes pushed entries into the history")
        self.driver.refresh()
        self.wait_for_module()
        [record] = self.cli_records(["--scale", "utc", "--year", "2022", "--doy", "331"])
        self.assert_shows_record(record, "after a reload")


if __name__ == "__main__":
    unittest.main()
