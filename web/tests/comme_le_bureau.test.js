// The page drawn as the desktop draws the window: the lists' blanks and bold,
// the tabs, the status line, the printout, the editor's place and keyboard
// order, measured in Chromium.
const fs = require("fs");
const os = require("os");
const path = require("path");
const { test, expect } = require("@playwright/test");
const { ouvre, etat, fixtures, prgNatif, programmation, ecrit } = require("./aide");

// The window's scale in the browser: layout pixels from screen pixels.
const echelle = (page) => page.evaluate(() => echelle());

test("les listes : les blancs de tête, le gras, le clavier", async ({ page }) => {
  await ouvre(page);
  await programmation(page);
  await ecrit(page, [["#LbAction", 1], ["#LbCond", 6]]);
  // Where the first character that is not a blank is drawn, the width of the
  // text, and the widths the list's font gives, bold and not.
  const mesure = (sel, texte) => page.locator(sel).filter({ hasText: texte }).first().evaluate((o) => {
    const noeud = o.firstChild;
    const debut = noeud.data.search(/\S/);
    const r = document.createRange();
    r.setStart(noeud, debut);
    r.setEnd(noeud, noeud.data.length);
    const s = parseFloat(getComputedStyle(document.documentElement).getPropertyValue("--echelle"));
    const c = document.createElement("canvas").getContext("2d");
    const police = getComputedStyle(o);
    const largeur = (poids, t) => {
      c.font = `${poids} ${police.fontSize} ${police.fontFamily}`;
      return c.measureText(t).width;
    };
    const visible = noeud.data.slice(debut);
    return { retrait: (r.getBoundingClientRect().left - o.getBoundingClientRect().left) / s,
      largeur: r.getBoundingClientRect().width / s, gras: largeur("bold", visible),
      maigre: largeur("normal", visible), blancs: largeur("bold", noeud.data.slice(0, debut)) };
  });
  const action = await mesure("#ListeProg [role=option]", "0 Ouvrir Porte 1");
  const condition = await mesure("#ListeProg [role=option]", "jusqu'à Porte 1 Ouverte");
  const aucune = await mesure("#LbCond [role=option]", "..aucune attente");
  for (const [nom, m] of [["action", action], ["condition", condition], ["aucune attente", aucune]]) {
    expect(Math.abs(m.largeur - m.gras), nom).toBeLessThan(1);
    expect(m.gras - m.maigre, nom).toBeGreaterThan(3);
  }
  expect(condition.blancs).toBeGreaterThan(4);
  expect(Math.abs(condition.retrait - action.retrait - condition.blancs)).toBeLessThan(1);
  expect(aucune.retrait - action.retrait).toBeGreaterThan(4);

  // The keys of a list choose as the desktop's, and the core hears of each.
  await page.locator("#LbAction").focus();
  await page.keyboard.press("Home");
  await expect.poll(async () => (await etat(page)).LbAction.index).toBe(0);
  await page.keyboard.press("ArrowDown");
  await page.keyboard.press("ArrowDown");
  await expect.poll(async () => (await etat(page)).LbAction.index).toBe(2);
  await expect(page.getByRole("listbox", { name: "Liste des Actions" })
    .getByRole("option", { selected: true })).toHaveText((await etat(page)).LbAction.items[2]);
  await page.keyboard.press("End");
  await expect.poll(async () => (await etat(page)).LbAction.index)
    .toBe((await etat(page)).LbAction.items.length - 1);
  expect((await etat(page)).LbCond.index).toBe(-1);
});

test("les onglets, la ligne d'état centrée et grasse", async ({ page }) => {
  await ouvre(page);
  const ligne = page.locator("#TexteEtat");
  const style = await ligne.evaluate((e) => {
    const c = getComputedStyle(e);
    const r = document.createRange();
    r.selectNodeContents(e);
    const t = r.getBoundingClientRect();
    const p = e.parentElement.getBoundingClientRect();
    return { alignement: c.textAlign, poids: c.fontWeight,
      ecart: (t.left + t.right) / 2 - (p.left + p.right) / 2 };
  });
  expect(style.alignement).toBe("center");
  expect(style.poids).toBe("700");
  expect(Math.abs(style.ecart)).toBeLessThan(2);
  await programmation(page);
  for (const o of ["#Onglet0", "#Onglet1"]) {
    expect(await page.locator(o).evaluate((e) => e.offsetHeight)).toBe(15);
  }
});

test("l'impression garde ses lignes vides, et une ligne trop longue continue dessous", async ({ page }) => {
  await ouvre(page);
  await programmation(page);
  const dossier = fs.mkdtempSync(path.join(os.tmpdir(), "navilo-impression-"));
  const long = path.join(dossier, "P".repeat(150) + ".PRG");
  fs.copyFileSync(path.join(fixtures, "EXEMPLE.PRG"), long);
  await page.locator("#BtOutils").click();
  await page.locator("#BtLoad").click();
  await page.locator("#choixFichier").setInputFiles(long);
  await expect(page.locator("#DlgFichier")).toBeHidden();
  await page.locator("#BtOutils").click();
  await page.locator("#BtPrint").click();
  await expect.poll(() => page.evaluate(() => window.impressions)).toBe(1);
  await page.emulateMedia({ media: "print" });
  const lignes = await page.locator("#impression div").evaluateAll((l) => l.map((e) => ({
    texte: e.textContent, haut: e.offsetHeight })));
  const hauteur = lignes[2].haut;
  expect(hauteur).toBeGreaterThan(8);
  for (const [i, l] of lignes.entries()) {
    if (l.texte === "") expect(l.haut, `ligne ${i + 1}`).toBe(hauteur);
  }
  expect(lignes.filter((l) => l.texte === "").length).toBeGreaterThanOrEqual(3);
  const premiere = lignes.find((l) => l.texte.includes("P".repeat(150)));
  expect(premiere.haut).toBeGreaterThanOrEqual(2 * hauteur);
  expect(await page.evaluate(() => document.documentElement.scrollWidth <= innerWidth)).toBe(true);
  fs.rmSync(dossier, { recursive: true });
});

test("l'éditeur : à sa place du bureau, gardé dans la vue, l'ordre de son clavier", async ({ page }) => {
  await ouvre(page);
  await programmation(page);
  const s = await echelle(page);
  const place = () => page.evaluate((k) => {
    const e = document.getElementById("Form_Prog").getBoundingClientRect();
    const c = document.getElementById("clientForm1").getBoundingClientRect();
    return { l: (e.left - c.left) / k, t: (e.top - c.top) / k, e };
  }, s);
  // The desktop places its frame 30 and 130 pixels from the main window's
  // client corner.
  const depart = await place();
  expect(Math.abs(depart.l - 30)).toBeLessThan(0.5);
  expect(Math.abs(depart.t - 130)).toBeLessThan(0.5);

  // Dragged far beyond each edge, it stays whole in the view.
  const vue = page.viewportSize();
  for (const [x, y] of [[-2000, -2000], [4000, 4000]]) {
    const b = await page.locator("#titreForm_Prog").boundingBox();
    await page.mouse.move(b.x + 40, b.y + 10);
    await page.mouse.down();
    await page.mouse.move(x, y, { steps: 4 });
    await page.mouse.up();
    await expect.poll(async () => {
      const { e } = await place();
      return e.left >= -0.5 && e.top >= -0.5 && e.right <= vue.width + 0.5 &&
        e.bottom <= vue.height + 0.5;
    }, `${x}, ${y}`).toBe(true);
  }

  // The desktop's keyboard order in the editor, from where it puts the focus.
  await page.locator("#BtInsere").focus();
  const ordre = ["BtInsere"];
  for (let n = 0; n < 5; n++) {
    await page.keyboard.press("Tab");
    ordre.push(await page.evaluate(() => document.activeElement.id));
  }
  expect(ordre).toEqual(["BtInsere", "BtRetire", "BtEfface", "LbAction", "LbCond", "BtAjoute"]);
});

test("les boîtes : Échap ferme celle qui n'a que OK, jamais les À propos ; le second À propos reprend son texte", async ({ page }) => {
  await ouvre(page, { fermeApropos: false });
  const apropos1 = page.locator("#Apropos1");
  await page.keyboard.press("Escape");
  await expect(apropos1).toBeVisible();
  await apropos1.getByRole("button", { name: "OK" }).click();
  // The window is active again, the focus on its first control that takes it
  // ("Fichiers" is disabled in manual mode): the mode switch.
  await expect(page.locator("#ISwOff")).toBeFocused();

  await programmation(page);
  const titre = page.locator("#titreApropos2");
  const apropos2 = page.locator("#Apropos2");
  await page.locator("#BtOutils").click();
  // Opened by the mouse, the tools dialog shows the focus on "Retour".
  await expect(page.locator("#CancelBtn")).toBeFocused();
  expect(await page.locator("#CancelBtn").evaluate((e) => getComputedStyle(e).outlineStyle)).toBe("dotted");
  // Its doubled blanks as the desktop draws them.
  expect(await page.locator("#BtNew").evaluate((e) => e.innerText)).toBe("Nouveau  Programme");
  expect(await page.locator("#BtLoad").evaluate((e) => e.innerText)).toBe("Ouvrir  un  Programme");
  await page.locator("#BtnInfo").click();
  await expect(apropos2).toBeVisible();
  await expect(titre).not.toHaveText("A propos..");
  await page.keyboard.press("Escape");
  await expect(apropos2).toBeVisible();
  await apropos2.getByRole("button", { name: "OK" }).click();
  await expect(apropos2).toBeHidden();
  const arret = (await etat(page)).apropos2;
  expect(arret).not.toBe("A propos..");
  // Shown again: from where its scroll stopped, the core's caption.
  await page.evaluate(() => {
    const t = document.getElementById("titreApropos2");
    const d = document.getElementById("Apropos2");
    window.titresVus = [];
    // The title as the box opens, then each that follows.
    new MutationObserver(() => d.open && window.titresVus.push(t.textContent))
      .observe(d, { attributes: true, attributeFilter: ["open"] });
    new MutationObserver(() => window.titresVus.push(t.textContent))
      .observe(t, { childList: true, characterData: true, subtree: true });
  });
  await page.locator("#BtnInfo").click();
  await expect(apropos2).toBeVisible();
  await expect.poll(() => page.evaluate(() => window.titresVus.length)).toBeGreaterThan(1);
  const vus = await page.evaluate(() => window.titresVus);
  expect(vus[0]).toBe(arret);
  expect(vus).not.toContain("A propos..");
});

test("l'icône, le portrait coupé à 70, le fond bleu sans décalage", async ({ page }) => {
  await ouvre(page);
  const icone = await page.locator("link[rel=icon]").getAttribute("href");
  expect(icone).toMatch(/^data:image\/svg\+xml,/);
  await programmation(page);
  await page.locator("#BtOutils").click();
  await page.locator("#BtnInfo").click();
  await expect(page.locator("#Apropos2")).toBeVisible();
  const portrait = page.locator("#Apropos2 .portrait");
  await expect.poll(() => portrait.evaluate((e) => e.complete && e.naturalWidth)).toBe(72);
  const p = await portrait.evaluate((e) => ({ w: e.offsetWidth, h: e.offsetHeight,
    ajustement: getComputedStyle(e).objectFit, place: getComputedStyle(e).objectPosition }));
  // The control is 70 x 99; the picture, 72 x 96, drawn unscaled from its
  // corner and cut to it.
  expect(p).toEqual({ w: 70, h: 99, ajustement: "none", place: "0px 0px" });
  // The panel's children stand at their place from its outer corner.
  for (const boite of ["#Apropos2"]) {
    const decalage = await page.locator(`${boite} .fond-aqua`).evaluate((f) => {
      const s = parseFloat(getComputedStyle(document.documentElement).getPropertyValue("--echelle"));
      const e = f.querySelector(".etiquette");
      const a = e.getBoundingClientRect(), b = f.getBoundingClientRect();
      return { x: (a.left - b.left) / s - parseFloat(e.style.left),
        y: (a.top - b.top) / s - parseFloat(e.style.top) };
    });
    expect(Math.abs(decalage.x), boite).toBeLessThan(0.5);
    expect(Math.abs(decalage.y), boite).toBeLessThan(0.5);
  }
});

test("le choix d'un fichier en français, et les noms que le navigateur changerait", async ({ page }) => {
  await ouvre(page);
  await programmation(page);
  await page.locator("#BtOutils").click();
  await page.locator("#BtLoad").click();
  const dlg = page.locator("#DlgFichier");
  await expect(dlg).toBeVisible();
  await expect(dlg.getByRole("button", { name: "Choisir un fichier..." })).toBeFocused();
  expect(await dlg.evaluate((d) => d.innerText)).not.toMatch(/Choose|chosen|Browse/i);
  const choix = page.waitForEvent("filechooser");
  await dlg.getByRole("button", { name: "Choisir un fichier..." }).click();
  await (await choix).setFiles(path.join(fixtures, "EXEMPLE.PRG"));
  await expect(page).toHaveTitle("Navilo V1.4 - Mode Programmation - EXEMPLE.PRG");

  for (const nom of ["a:b?c", ".prg", "x*y|z"]) {
    await page.locator("#BtOutils").click();
    await page.locator("#BtSaveAs").click();
    await page.locator("#nomFichier").fill(nom);
    const telechargement = page.waitForEvent("download", { timeout: 1000 });
    await page.locator("#fichierOK").click();
    const d = await telechargement;
    await expect(page, nom).toHaveTitle("Navilo V1.4 - Mode Programmation - " + d.suggestedFilename());
  }
});

test("un fichier de 10 Mo n'est lu que jusqu'à ses lignes d'un programme, lu comme le bureau le lit", async ({ page }) => {
  // The slices of the pupil's file the page reads.
  await page.addInitScript(() => {
    window.tranchesLues = [];
    const lis = Blob.prototype.arrayBuffer;
    Blob.prototype.arrayBuffer = function () {
      window.tranchesLues.push(this.size);
      return lis.call(this);
    };
  });
  await ouvre(page);
  await programmation(page);
  const dossier = fs.mkdtempSync(path.join(os.tmpdir(), "navilo-gros-"));
  const exemple = fs.readFileSync(path.join(fixtures, "EXEMPLE.PRG"));
  const cas = [
    // The program, then 10 MB that no reading reaches.
    ["GROS.PRG", Buffer.concat([exemple, Buffer.alloc(10 << 20, "eOPG\r\n")])],
    // A first line of 200 KB before the rest: read through to its end.
    ["LONG.PRG", Buffer.concat([Buffer.alloc(200000, "x"), exemple, Buffer.alloc(1 << 20, 65)])],
  ];
  for (const [nom, octets] of cas) {
    const f = path.join(dossier, nom);
    fs.writeFileSync(f, octets);
    await page.evaluate(() => (window.tranchesLues = []));
    await page.locator("#BtOutils").click();
    await page.locator("#BtLoad").click();
    await page.locator("#choixFichier").setInputFiles(f);
    await expect(page.locator("#DlgFichier")).toBeHidden();
    const attendu = prgNatif("lis", f).toString("utf8");
    if (attendu === "refus\n") {
      const boite = page.getByRole("dialog", { name: "navilo" });
      await expect(boite, nom).toContainText("Format de fichier incorrect");
      await boite.getByRole("button", { name: "OK" }).click();
    } else {
      await expect(page, nom).toHaveTitle("Navilo V1.4 - Mode Programmation - " + nom);
      await expect.poll(() => page.locator("#ListeProg [role=option]")
        .evaluateAll((o) => o.map((e) => e.textContent))).toEqual(attendu.split("\n").slice(0, 25));
    }
    const lu = (await page.evaluate(() => window.tranchesLues)).reduce((a, b) => a + b, 0);
    expect(lu, nom).toBeLessThan(octets.length / 4);
  }
  fs.rmSync(dossier, { recursive: true });
});
