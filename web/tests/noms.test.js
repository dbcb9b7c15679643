// Every control's name as a screen reader reads it in the page, against the
// desktop's: the label without its decoration (no mnemonic "&", no tick).
const { test, expect } = require("@playwright/test");
const { ouvre, libellesNatif } = require("./aide");

// The page's element for a desktop control whose id differs; "" for none (the
// tab bar's scroll arrows, which the desktop never shows: both tabs fit; the
// run's speed, which only the desktop's chart window changes: the page runs at
// the one speed, where the desktop hides that label too).
const ELEMENTS = {
  "Form1/TabSet10": "#Onglet0",
  "Form1/TabSet11": "#Onglet1",
  "Form1/ScrollLeftButton": "",
  "Form1/ScrollRightButton": "",
  "Form1/LVitesse": "",
};

// A screen reader reads runs of blanks as one, and none at the ends.
const lu = (t) => t.replace(/\s+/g, " ").trim();

test("chaque contrôle de la page porte le nom que le bureau lui donne", async ({ page }) => {
  const natifs = libellesNatif();
  expect(natifs.length).toBeGreaterThan(50);
  const restants = new Map(natifs.filter((c) => ELEMENTS[c.nom] !== "").map((c) => [c.nom, c]));
  const vus = new Set();
  // The names of what is shown now: the controls that the page shows in the
  // state reached, each read once.
  async function lit() {
    for (const [nom, c] of restants) {
      // The page names each control after the description, in its window (the
      // editor's window stands inside the main window's).
      const [fenetre, controle] = nom.split("/");
      const selecteur = ELEMENTS[nom] ??
        `#${fenetre} [data-nom="${controle}"]` + (fenetre === "Form1" ? ":not(#Form_Prog *)" : "");
      const el = page.locator(selecteur);
      await expect(el, nom).toHaveCount(1);
      if (!(await el.isVisible())) continue;
      if (c.role === "etiquette" && !(await el.evaluate((e) => e.tagName === "IMG"))) {
        expect(lu(await el.textContent()), nom).toBe(lu(c.libelle));
      } else {
        await expect(el, nom).toHaveAccessibleName(lu(c.libelle));
      }
      vus.add(await el.evaluate((e) => e));
      restants.delete(nom);
    }
  }
  await ouvre(page, { fermeApropos: false });
  await lit();
  await page.locator("#Apropos1 .ok").click();
  await lit();
  await page.getByRole("switch", { name: "Mode automatique" }).click();
  await expect(page.locator("#Form_Prog")).toBeVisible();
  await lit();
  await page.locator("#BtOutils").click();
  await expect(page.locator("#DlgOutils")).toBeVisible();
  await lit();
  await page.locator("#BtnInfo").click();
  await expect(page.locator("#Apropos2")).toBeVisible();
  await lit();
  expect([...restants.keys()]).toEqual([]);

  // And the page has no control of its own in these windows that the desktop
  // does not name.
  const noms = await page.locator("#Form1 button, #Form1 [role=listbox], dialog.apropos button, #DlgOutils button")
    .evaluateAll((l) => l.map((e) => {
      const fenetre = e.closest("#Form_Prog, dialog, #Form1");
      return e.dataset.nom ? `${fenetre.id}/${e.dataset.nom}` : "#" + e.id;
    }));
  const connus = new Set(natifs.flatMap((c) => [c.nom, ELEMENTS[c.nom]]));
  for (const nom of noms) expect(connus.has(nom), nom).toBe(true);
});
