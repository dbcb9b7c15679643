// What the page's other tests let through: each case here fails on a fault
// planted by hand in the page or in its seams (a check left out, a step
// skipped, a character mishandled).
const fs = require("fs");
const path = require("path");
const { test, expect } = require("@playwright/test");
const { ouvre, etat, avance, finDuMouvement, fixtures, programmation, depose } = require("./aide");

const listing = (page) =>
  page.locator("#ListeProg [role=option]").evaluateAll((o) => o.map((e) => e.textContent));

async function ouvreFichier(page, chemin) {
  await page.locator("#BtOutils").click();
  await page.locator("#BtLoad").click();
  await page.locator("#choixFichier").setInputFiles(chemin);
  await expect(page.locator("#DlgFichier")).toBeHidden();
}

test("un fichier déposé hors du mode Programmation n'ouvre rien, sa boîte de refus fermée", async ({ page }) => {
  await ouvre(page, { horloge: true });
  // The refusal's box, as the desktop shows it, closed by its OK.
  const refus = async () => {
    const boite = page.getByRole("dialog", { name: "navilo" });
    await boite.getByRole("button", { name: "OK" }).click();
    await expect(boite).toBeHidden();
  };
  const exemple = fs.readFileSync(path.join(fixtures, "EXEMPLE.PRG"));
  await depose(page, "EXEMPLE.PRG", exemple);
  await refus();
  await page.clock.runFor(500);
  await expect(page).toHaveTitle("Navilo V1.4 - Mode Manuel");
  expect((await etat(page)).ListeProgItems.items.every((t) => t === "")).toBe(true);

  // During a run: the run's programs stay.
  await programmation(page);
  await ouvreFichier(page, path.join(fixtures, "EXEMPLE.PRG"));
  await page.getByRole("button", { name: "Pilote" }).click();
  await avance(page, () => window.navilo.etat().etat[8] === 2, 5000);
  const avant = await etat(page);
  await depose(page, "PERTE.PRG", fs.readFileSync(path.join(fixtures, "PERTE.PRG")));
  await refus();
  await page.clock.runFor(500);
  const apres = await etat(page);
  expect(apres.fenetre.c).toBe(avant.fenetre.c);
  expect(apres.cheminFichier).toBe(avant.cheminFichier);
  expect(apres.ListeProgItems.items).toEqual(avant.ListeProgItems.items);
});

test("la péniche avance à l'écran image par image pendant son mouvement", async ({ page }) => {
  await ouvre(page, { horloge: true });
  await page.locator("#BtBateauG").click();
  const vus = new Set();
  for (let n = 0; n < 40; n++) {
    await page.clock.runFor(100);
    const { core, ecran } = await page.evaluate(() => {
      const s = window.navilo.etat();
      const k = s.scene.findIndex((i) => i.v && (i.m === 2 || i.m === 3));
      const el = document.querySelectorAll("#Scene g")[k].querySelector("image[visibility=visible]");
      return { core: s.scene[k].l, ecran: Number(el.getAttribute("x")), mouvement: s.etat[0] };
    });
    expect(ecran, `top ${n}`).toBe(core);
    vus.add(ecran);
  }
  // A step of the motion at each tick, each one drawn.
  expect(vus.size).toBeGreaterThan(30);
});

test("Ctrl+O et Ctrl+N ne répondent pas à une boîte", async ({ page }) => {
  await ouvre(page);
  await programmation(page);
  await page.locator("#BtOutils").click();
  await page.locator("#BtNew").click();
  const q = page.getByRole("dialog", { name: "Confirmation" });
  await expect(q).toBeVisible();
  for (const touche of ["Control+o", "Control+n", "Control+O", "Control+N"]) {
    await page.keyboard.press(touche);
    await expect(q, touche).toBeVisible();
  }
  await page.keyboard.press("n");
  await expect(q).toBeHidden();
});

test("un retour chariot seul commence une ligne dans le texte d'une boîte", async ({ page }) => {
  // The page's question of the next opening has one.
  await ouvre(page);
  await programmation(page);
  await page.locator("#ListeProg [role=option]").first().click();
  await page.locator("#LbAction [role=option]").nth(1).click();
  await page.getByRole("button", { name: "Ajoute" }).click();
  await expect.poll(() => page.evaluate(() => window.navilo.travail().modifie)).toBe(true);
  page.on("dialog", (d) => d.accept());
  await page.reload();
  await page.locator("#Apropos1 .ok").click();
  const texte = page.getByRole("dialog", { name: "Confirmation" }).locator(".texte");
  await expect(texte).toBeVisible();
  const lignes = await texte.evaluate((e) => {
    const r = document.createRange();
    r.selectNodeContents(e);
    return new Set([...r.getClientRects()].map((x) => Math.round(x.top))).size;
  });
  expect(lignes).toBe(2);
  expect(await texte.evaluate((e) => e.innerText)).toMatch(/séance\.\nVeux-tu/);
});

test("« Enregistrer Sous... » avec un nom vide ou blanc n'écrit rien", async ({ page }) => {
  await ouvre(page);
  await programmation(page);
  for (const nom of ["", "   "]) {
    await page.locator("#BtOutils").click();
    await page.locator("#BtSaveAs").click();
    const dlg = page.locator("#DlgFichier");
    await expect(dlg).toBeVisible();
    await page.locator("#nomFichier").fill(nom);
    await page.locator("#fichierOK").click();
    // The box waits for a name; nothing is written.
    await expect(dlg, JSON.stringify(nom)).toBeVisible();
    expect(await page.evaluate(() => window.navilo.etat().cheminFichier)).toBe("");
    await dlg.getByRole("button", { name: "Annuler" }).click();
    await expect(dlg).toBeHidden();
  }
  await expect(page).toHaveTitle("Navilo V1.4 - Mode Programmation - ");
});

test("une contre-oblique dans le nom d'un fichier déposé", async ({ page }) => {
  await ouvre(page);
  await programmation(page);
  // The page's folder holds no backslash: the caption names what it holds.
  await depose(page, "a\\b.PRG", fs.readFileSync(path.join(fixtures, "EXEMPLE.PRG")));
  await expect(page).toHaveTitle("Navilo V1.4 - Mode Programmation - a_b.PRG");
  expect((await etat(page)).cheminFichier).toBe("/Programmes/a_b.PRG");
});

test("Manuel et Automatique en rouge comme le bureau les colore, « Retour Début » avec son é", async ({ page }) => {
  await ouvre(page);
  const couleur = (id) => page.locator(id).evaluate((e) => getComputedStyle(e).color);
  const ROUGE = "rgb(255, 0, 0)", NOIR = "rgb(0, 0, 0)";
  expect([await couleur("#LManuel"), await couleur("#LAutom")]).toEqual([ROUGE, NOIR]);
  await programmation(page);
  expect([await couleur("#LManuel"), await couleur("#LAutom")]).toEqual([NOIR, ROUGE]);
  await expect(page.locator("#LbAction [role=option]").last()).toHaveText("Retour Début");
});

test("une minuterie arrêtée ou lancée deux fois ne lance pas d'autre intervalle", async ({ page }) => {
  await ouvre(page, { horloge: true });
  // The page's intervals, as it asks the clock for them.
  await page.evaluate(() => {
    window.intervalles = [];
    const lance = window.setInterval;
    window.setInterval = (f, ms, ...r) => {
      window.intervalles.push(ms);
      return lance(f, ms, ...r);
    };
  });
  const avant = await page.evaluate(() => window.intervalles.length);
  // Each motion: Timer1 enabled once, at 100 ms, then stopped.
  await page.locator("#BtBateauG").click();
  await finDuMouvement(page);
  for (const bouton of ["#BtFermeVanne2", "#BtOuvreVanne1", "#BtOuvreP1"]) {
    await page.locator(bouton).click();
    await finDuMouvement(page);
  }
  const vus = (await page.evaluate(() => window.intervalles)).slice(avant);
  // The barge, the water, the gate: one interval each.
  expect(vus).toEqual([100, 100, 240]);
});
