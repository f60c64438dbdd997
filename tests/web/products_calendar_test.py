"""The day's IGS products and the month of the instant, against
orbivane-cli --products and --month for the same instant: each product's
link into the archive chosen, the latest ultra-rapid issue marked where the
CLI marks it, and the month's GPS weeks and days of the year, today and the
instant marked, moved a month at a time across a year's end.
"""

import re
import unittest

from selenium.webdriver.common.by import By
from selenium.webdriver.support.select import Select

from browser_fixture import FIXED_NOW, PageTest, wait_until

MONTH_NAMES = ["janeiro", "fevereiro", "março", "abril", "maio", "junho", "julho", "agosto", "setembro", "outubro",
               "novembro", "dezembro"]

PRODUCTS_SCRIPT = """
return Array.from(document.querySelectorAll('#produtos li[data-product]'), item => {
  const link = item.querySelector('a');
  return [item.dataset.product, item.hasAttribute('data-issue-hour') ? item.dataset.issueHour : null,
          link ? link.href : null, item.hasAttribute('data-latest'), item.innerText.includes('mais recente')];
});
"""

CALENDAR_SCRIPT = """
const table = document.getElementById('calendario');
const caption = table.querySelector('caption');
const rows = Array.from(table.querySelectorAll('tr'), row => {
  const week = row.querySelector('th');
  return {week: week ? week.textContent.trim() : null,
          days: Array.from(row.querySelectorAll('td[data-date]'), cell => ({
            date: cell.dataset.date, current: cell.getAttribute('aria-current'),
            parts: cell.children.length ? Array.from(cell.children, part => part.textContent.trim())
                                        : [cell.textContent.trim()],
            instant: cell.hasAttribute('data-instante')}))};
});
return {caption: caption ? caption.textContent.trim() : null, rows: rows};
"""


def caption_of(month):
    year, number = month.split("-")
    return f"{MONTH_NAMES[int(number) - 1]} de {int(year)}"


class ProductsAndMonth(PageTest):
    def test_product_links_follow_the_archive_and_mark_the_latest_issue(self):
        self.open_page("#hoje")
        archives = self.core_value("core.archives")
        self.assertEqual([option.get_attribute("value") for option in
                          Select(self.driver.find_element(By.ID, "arquivo")).options], archives)
        latest_seen = False
        for archive in archives:
            with self.subTest(archive=archive):
                records = self.cli_records(["--today", "--products", "--archive", archive])
                expected = [[record["product"], record["issue_hour"], record["url"], record["latest_issue"],
                             record["latest_issue"]] for record in records]
                Select(self.driver.find_element(By.ID, "arquivo")).select_by_value(archive)
                wait_until(lambda: self.driver.execute_script(PRODUCTS_SCRIPT) == expected,
                           f"the products of {archive}: {expected}")
                latest_seen = latest_seen or any(record["latest_issue"] for record in records)
        self.assertTrue(latest_seen, "the fixed present has no latest issue to mark")

    def shown_month(self):
        return self.driver.execute_script(CALENDAR_SCRIPT)

    def assert_shows_month(self, month, today, instant):
        """Waits for the month's caption, then checks every day of the CLI's
        --month records: in a row headed by its GPS week, with its day and day
        of the year, and the marks of today and of the instant."""
        wait_until(lambda: self.shown_month()["caption"] == caption_of(month), f"the caption of {month}")
        shown = self.shown_month()
        cells = {day["date"]: (row["week"], day) for row in shown["rows"] for day in row["days"]}
        for record in self.cli_records(["--month", month]):
            date = record["date"]
            self.assertIn(date, cells, f"{date} is not in the calendar")
            week, cell = cells[date]
            self.assertTrue((week or "").isdigit() and int(week) == int(record["gps_week"]),
                            f"{date}'s row is headed {week!r}, not week {record['gps_week']}")
            self.assertIn(str(int(date[8:])), cell["parts"], f"the day in {date}'s cell")
            numbers = [int(number) for part in cell["parts"][1:] for number in re.findall(r"\d+", part)]
            self.assertIn(int(record["day_of_year"]), numbers, f"the day of year in {date}'s cell {cell['parts']}")
            self.assertEqual(cell["current"], "date" if date == today else None, f"aria-current of {date}")
            self.assertEqual(cell["instant"], date == instant, f"data-instante of {date}")

    def test_the_month_shows_weeks_and_days_and_moves(self):
        today = FIXED_NOW.date().isoformat()
        self.open_page("#2022-11-27")
        self.assert_shows_month("2022-11", today, "2022-11-27")
        self.driver.find_element(By.ID, "mes-seguinte").click()
        self.assert_shows_month("2022-12", today, "2022-11-27")
        self.driver.find_element(By.ID, "mes-seguinte").click()
        self.assert_shows_month("2023-01", today, "2022-11-27")
        for _ in range(3):
            self.driver.find_element(By.ID, "mes-anterior").click()
        self.assert_shows_month("2022-10", today, "2022-11-27")

    def test_the_instants_mark_follows_it_through_the_month(self):
        """Typed instants of the month shown move its mark, and the words a
        screen reader says with it, from day to day; a refusal takes the
        mark away; today's mark stays where it is."""
        today = FIXED_NOW.date().isoformat()
        self.open_page("#2022-11-27")
        marks = ("return Array.from(document.querySelectorAll('#calendario td'))"
                 ".filter(cell => cell.hasAttribute('data-instante') || cell.textContent.includes('o instante'))"
                 ".map(cell => [cell.dataset.date, cell.hasAttribute('data-instante'),"
                 " cell.textContent.split('o instante').length - 1]);")
        for typed, instant in [("2022-11-03", "2022-11-03"), ("2022-11-31", None),
                               ("2022-11-30T12:00:00Z", "2022-11-30"), ("mjd 59910", "2022-11-27")]:
            with self.subTest(typed=typed):
                self.type_instant(typed)
                expected = [[instant, True, 1]] if instant else []
                wait_until(lambda: self.driver.execute_script(marks) == expected,
                           f"the instant's mark after {typed!r}: {expected}")
                self.assert_shows_month("2022-11", today, instant)

    def test_the_month_of_gps_times_first_day(self):
        self.open_page("#1980-01-06")
        self.assert_shows_month("1980-01", FIXED_NOW.date().isoformat(), "1980-01-06")
        before = [(row["week"], day["date"]) for row in self.shown_month()["rows"] for day in row["days"]
                  if day["date"] < "1980-01-06"]
        self.assertEqual([(week, date) for week, date in before if (week or "").isdigit()], [],
                         "days before GPS time in a numbered week")


if __name__ == "__main__":
    unittest.main()
