#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace zel {
class TIBDatabase;
}

// The sample orders of the search program: customers with French names in French towns, and
// orders spread over the three years up to a given day, each with one to three lines of products,
// the amount they come to and a delivered flag.
//   CLIENTS         (ID, NOM, PRENOM, VILLE)
//   COMMANDES       (ID, NUMERO, CLIENT_ID, DATE_COMMANDE, MONTANT, LIVREE 0/1)
//   PRODUITS        (ID, LIBELLE, PRIX_UNITAIRE)
//   LIGNES_COMMANDE (ID, COMMANDE_ID, PRODUIT_ID, QUANTITE, PRIX_UNITAIRE)
namespace SampleDatabase {

inline constexpr int DefaultOrderCount = 120000;

// Creates an empty embedded Firebird database file (through isql-fb: neither Qt's driver nor SQL
// on a connection can create one). Raises zel::Exception with isql's message when it fails.
void CreateFirebirdFile(const QString &path, const QString &user);

// True when the database already holds the orders table.
bool HasOrders(const QSqlDatabase &connection);

// Makes the sample ready for entering orders: the lines of a sample made before orders had any
// (one line of each order's amount), and the generators GEN_COMMANDES and GEN_LIGNES_COMMANDE
// above the keys the tables hold. Needs no transaction running on the database's connection.
void PrepareOrderEntry(zel::TIBDatabase &database);

// Creates the tables and fills them in one transaction with prepared inserts; the same count
// and day give the same rows. Raises zel::Exception with the driver's message when it fails.
void Fill(QSqlDatabase &connection, int orderCount, QDate lastDay);

} // namespace SampleDatabase
